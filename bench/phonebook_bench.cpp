// The phone book with 10,000 colleagues in 40 groups: grouping the list, the restore of the
// stored book (the UI thread's share and the time until the restored list is there), the search
// of every keystroke (match and grouping of the result), the first rows painted after the list
// arrives, scrolling the list by one screen per frame and the memory of the shown list; then the
// list loaded from the server onto a shown phone book with the figures of every long list (first
// rows painted, all rows there, the p99 frame while it arrives and while scrolling, memory).
// Prints each figure beside its target. Run with QT_QPA_PLATFORM=offscreen.
#include "calling/contacts/contacts_bloc.h"
#include "calling/customer/calling_repository.h"
#include "calling/screens/phonebook.h"
#include "data/local/persisted_state_storage.h"
#include "list_bench.h"
#include "platform/secure/secret_protector.h"
#include "platform/state_storage.h"
#include "platform/store/box.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>

using namespace zara;
using namespace zara::calling;

namespace {

// Answers the contacts it holds at once (none for the restore, where the list is handed in
// through the stored state).
class BenchContactsRepository final : public CallingRepository
{
public:
    explicit BenchContactsRepository(QList<Contact> contacts = {})
        : m_contacts(std::move(contacts))
    {
    }
    QCoro::Task<QList<Contact>> getContactList() override { co_return m_contacts; }
    QCoro::Task<MetaListResponse<MyCall>> getMyCalls(int, std::optional<bool>, QueryParams) override
    {
        co_return MetaListResponse<MyCall>();
    }
    QCoro::Task<CustomerDetailModel1> getCustomerDetail(qint64) override
    {
        co_return CustomerDetailModel1();
    }

private:
    QList<Contact> m_contacts;
};

QList<Contact> benchContacts(int count)
{
    const QStringList family = {"Nguyễn", "Trần", "Lê", "Phạm", "Hoàng", "Huỳnh", "Võ", "Đặng"};
    const QStringList middle = {"Văn", "Thị", "Hữu", "Minh", "Ngọc"};
    const QStringList given = {"An",  "Bình",   "Cường", "Dũng", "Đức",  "Hạnh",
                               "Lan", "Phương", "Quỳnh", "Thảo", "Trung"};
    QList<Contact> contacts;
    for (int i = 0; i < count; ++i) {
        Contact contact;
        contact.id = i;
        contact.idUser = i % 7 == 0 ? -1 : i;
        contact.name = family[i % family.size()] + QLatin1Char(' ') +
                       middle[(i / 8) % middle.size()] + QLatin1Char(' ') +
                       given[(i / 40) % given.size()];
        contact.extension = QString::number(1000 + i);
        contact.sipAlias = contact.extension;
        contact.mobileNumber = QStringLiteral("09") + QString::number(10000000 + i * 37);
        if (i % 9 != 0)
            contact.groups = {
                ContactGroup{i % 40, QStringLiteral("Phòng %1").arg(i % 40), i % 40, 0}};
        if (i % 3 != 0)
            contact.sipAccounts = {ContactSipAccount{}};
        contacts.append(contact);
    }
    return contacts;
}

double benchMs(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

void benchLine(const char *what, double ms, double target)
{
    std::printf("%-44s %8.2f ms   target < %.0f ms   %s\n", what, ms, target,
                ms < target ? "ok" : "OVER");
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    constexpr int kCount = 10000;
    const QList<Contact> contacts = benchContacts(kCount);

    QElapsedTimer timer;
    double worstGrouping = 0;
    ContactMap map;
    for (int run = 0; run < 5; ++run) {
        timer.restart();
        map = ContactsBloc::toMap(contacts, QStringLiteral("Khác"));
        worstGrouping = std::max(worstGrouping, benchMs(timer));
    }
    std::printf("%d contacts in %lld groups\n", kCount, static_cast<long long>(map.size()));
    benchLine("grouping (worst of 5)", worstGrouping, 50);

    auto storage = std::make_shared<MemoryStateStorage>();
    nlohmann::json stored = {{"contactList", nlohmann::json::array()},
                             {"contactMap", nlohmann::json::object()}};
    for (const Contact &contact : contacts)
        stored["contactList"].push_back(toJson(contact));
    for (const ContactSection &section : map) {
        nlohmann::json &group = stored["contactMap"][section.name.toStdString()];
        group = nlohmann::json::array();
        for (const Contact &contact : section.contacts)
            group.push_back(toJson(contact));
    }
    storage->write(QStringLiteral("ContactsBloc"), stored);

    // The stored book is read on the UI thread, then decoded, grouped and indexed on a worker.
    timer.restart();
    auto bloc =
        std::make_shared<ContactsBloc>(std::make_shared<BenchContactsRepository>(), storage);
    const double onUiThread = benchMs(timer);
    // Waiting as an idle UI thread waits, asleep in its event loop (woken by the restored book
    // or the tick), not spinning it.
    QTimer tick;
    tick.start(5);
    while (bloc->state().contactList.isEmpty() && timer.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    tick.stop();
    std::printf("restoring and indexing %d contacts: %.2f ms until restored\n", kCount,
                benchMs(timer));
    benchLine("restore, the UI thread's share", onUiThread, 100);
    double worstKey = 0;
    for (const QString typed : {QStringLiteral("nguyen van dung"), QStringLiteral("Đức"),
                                QStringLiteral("1234"), QStringLiteral("0910")}) {
        for (qsizetype n = 1; n <= typed.size(); ++n) {
            timer.restart();
            const ContactMap grouped = bloc->searchMap(bloc->state().contactList, typed.left(n));
            worstKey = std::max(worstKey, benchMs(timer));
        }
    }
    benchLine("search, one keystroke (worst)", worstKey, 30);

    // The whole list on screen, as the calling tab shows it.
    bloc->add(SearchContactsEvent{QString()});
    QCoreApplication::processEvents();
    const double before = zara::bench::residentMb();
    timer.restart();
    Phonebook book(
        *bloc, [](double v) { return v; }, [](double v) { return v; }, {});
    book.resize(400, 800);
    book.show();
    QCoreApplication::processEvents();
    QListView *list = book.list();
    list->viewport()->repaint();
    benchLine("first rows painted after the list", benchMs(timer), 100);
    std::printf("%-44s %8.2f MB   target < 60 MB\n", "memory of the shown list",
                zara::bench::residentMb() - before);
    QScrollBar *bar = list->verticalScrollBar();
    double worstFrame = 0;
    std::vector<double> frames;
    const int step = std::max(400, bar->maximum() / 1000);
    for (int value = 0; value <= bar->maximum(); value += step) {
        timer.restart();
        bar->setValue(value);
        list->viewport()->repaint();
        const double ms = benchMs(timer);
        frames.push_back(ms);
        worstFrame = std::max(worstFrame, ms);
    }
    std::printf("scrolling: %zu frames of %d px, worst %.2f ms\n", frames.size(), step, worstFrame);
    benchLine("scrolling, p99 frame", zara::bench::quantile(frames, 0.99), 16);
    book.hide();

    // The list as it comes from the server onto a shown phone book (it comes in one answer):
    // the frames from the request until the list is shown and 30 frames after, the first rows
    // painted and the whole list there, the memory of the loaded list and the p99 frame
    // scrolling it, each beside the goal of every long list.
    std::printf("loading %d contacts onto the shown phone book:\n", kCount);
    const double beforeLoad = zara::bench::residentMb();
    // Kept in a protected box file, as the program keeps it.
    QTemporaryDir folder;
    SecretProtector protector(folder.filePath(QStringLiteral("key")));
    auto box = std::make_shared<PersistedStateStorage>(
        Box::open(folder.path(), QString::fromLatin1(PersistedStateStorage::boxName)), protector);
    ContactsBloc loading(std::make_shared<BenchContactsRepository>(contacts), box);
    Phonebook loaded(
        loading, [](double v) { return v; }, [](double v) { return v; }, {});
    loaded.resize(400, 800);
    loaded.show();
    zara::bench::settleEvents();
    QListView *rows = loaded.list();
    std::vector<double> arriving;
    QElapsedTimer frame;
    timer.restart();
    loading.add(GetContactsEvent{});
    double shown = 0;
    int after = 0;
    while (after < 30 && timer.elapsed() < 60000) {
        frame.start();
        zara::bench::settleEvents();
        rows->viewport()->repaint();
        arriving.push_back(benchMs(frame));
        // Frames at 60 a second: the loop does not spin while the worker groups the list.
        if (arriving.back() < 16)
            QThread::msleep(16 - static_cast<unsigned long>(arriving.back()));
        if (shown == 0 && loaded.content() == QStringLiteral("groups") &&
            loading.state().contactList.size() == kCount)
            shown = benchMs(timer);
        if (shown > 0)
            ++after;
    }
    std::printf("  %zu frames from the request\n", arriving.size());
    zara::bench::goalLine("first rows painted after the request", shown, "ms", 100);
    zara::bench::goalLine("all rows loaded", shown, "ms", 2000);
    zara::bench::goalLine("p99 frame while the list arrives", zara::bench::quantile(arriving, 0.99),
                          "ms", 16);
    zara::bench::goalLine("worst frame while the list arrives",
                          *std::max_element(arriving.begin(), arriving.end()), "ms", 16);
    std::vector<double> scrolling;
    QScrollBar *loadedBar = rows->verticalScrollBar();
    for (int value = 0; value <= loadedBar->maximum(); value += 120) {
        frame.start();
        loadedBar->setValue(value);
        zara::bench::settleEvents();
        rows->viewport()->repaint();
        scrolling.push_back(benchMs(frame));
    }
    zara::bench::goalLine("p99 frame scrolling, 120 px a frame",
                          zara::bench::quantile(scrolling, 0.99), "ms", 16);
    zara::bench::goalLine("memory of the loaded list", zara::bench::residentMb() - beforeLoad, "MB",
                          60);
    return 0;
}
