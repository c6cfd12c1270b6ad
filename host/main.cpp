#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("ZARA App"));
    window.resize(500, 700);
    window.show();
    return application.exec();
}
