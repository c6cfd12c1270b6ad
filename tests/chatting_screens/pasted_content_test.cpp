/*
 * Checks what a paste yields: the address of a picture on the web, a plain word, or the bytes of a
 * picture. One test runs a table of pasted texts through the address check; the other builds
 * QImage and QMimeData objects in memory, so no real clipboard is needed.
 */
#include "chatting/screens/pasted_content.h"

#include <QMimeData>
#include <gtest/gtest.h>

using zara::chatting::PastedContent;

TEST(PastedContent, PictureAddressesAreAbsoluteWebAddressesOfPictureTypes)
{
    struct Case
    {
        const char *pasted;
        const char *address; // "" when it is none
    };
    // An accepted address loses its query and the spaces around it but keeps the case of its
    // suffix: "a.PNG?x=1" gives "a.PNG". The last suffix decides, so "a.jpg.exe" gives nothing,
    // and words before the address rule it out.
    const Case cases[] = {
        {"https://h/p/a.PNG?x=1", "https://h/p/a.PNG"},
        {"  http://cdn.example.com/i/photo.jpeg  ", "http://cdn.example.com/i/photo.jpeg"},
        {"https://h/a.webp", "https://h/a.webp"},
        {"https://h/a.HEIC?v=2&w=3", "https://h/a.HEIC"},
        {"https://h/a.jpg.exe", ""},
        {"https://h/a.pdf", ""},
        {"https://example.com", ""},
        {"p/a.png", ""},
        {"/tmp/a.png", ""},
        {"file:///tmp/a.png", ""},
        {"ftp://h/a.png", ""},
        {"data:image/png;base64,AAAA.png", ""},
        {"https://h/a b.png", ""},
        {"xem https://h/a.png", ""},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PastedContent::pictureAddress(QString::fromUtf8(c.pasted)),
                  QString::fromUtf8(c.address))
            << c.pasted;
}

TEST(PastedContent, PlainWordsAndPictureBytes)
{
    EXPECT_TRUE(PastedContent::isPlainWord(QStringLiteral("abc_DEF-12.x")));
    for (const char *text : {"xin chào", "a/b", "ư", "a:b"})
        EXPECT_FALSE(PastedContent::isPlainWord(QString::fromUtf8(text))) << text;

    QImage picture(3, 2, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    const QByteArray png = PastedContent::png(picture);
    EXPECT_EQ(PastedContent::suffixOf(png), QStringLiteral(".png"));
    EXPECT_TRUE(PastedContent::png(QImage()).isEmpty());

    QMimeData withImage;
    withImage.setImageData(picture);
    EXPECT_EQ(QImage::fromData(PastedContent::pictureBytes(&withImage)).size(), QSize(3, 2));
    QMimeData jpeg;
    // These bytes are no real JPEG, so getting them back unchanged shows that they are passed on
    // without being decoded.
    jpeg.setData(QStringLiteral("image/jpeg"), "JPEGBYTES");
    EXPECT_EQ(PastedContent::pictureBytes(&jpeg), QByteArray("JPEGBYTES"));
    QMimeData text;
    text.setText(QStringLiteral("/etc/passwd"));
    EXPECT_TRUE(PastedContent::pictureBytes(&text).isEmpty());
    EXPECT_TRUE(PastedContent::pictureBytes(nullptr).isEmpty());
}
