// The key fields (the key page's and the start page's "Insert key") and the
// X selection, pasted with the middle mouse button, on an X display of the
// test's own (Xvfb): the offscreen platform has no selection. A text larger
// than the import takes is refused with the import's message (too large, and
// the limit) and never reaches the field, as with Ctrl+V; a key of any size
// the import takes is pasted whole.

#include "tests/ui/journeys/journeykit.h"
#include "tests/ui/support/compositionkit.h"
#include "tests/ui/support/qmlframekit.h"
#include "transfer/import/importcontroller.h"
#include "ui/controllers/pagecontroller.h"
#include "ui/corecontroller.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <utility>
#include <sys/wait.h>
#include <unistd.h>

using tessaro::uitest::CompositionKit;
using tessaro::uitest::QmlMessageCollector;
using tessaro::uitest::WindowUser;

namespace {

// An X server (Xvfb) started before the application, which picks a free
// display itself and names it on a pipe; stopped when the program ends.
class OwnDisplay
{
public:
    ~OwnDisplay()
    {
        // A pid of 0 or -1 given to kill() would signal the whole process group or every process
        // it may reach, so only a real child is stopped. waitpid() then reaps it.
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
    }

    // Returns true only once the server has named its display, with the environment set for the
    // application. A failure after the fork leaves m_pid set, so the destructor still reaps the
    // child.
    bool start()
    {
        int fds[2];
        // Both ends close on exec. The child lifts the flag from the write end alone, so the
        // server inherits just the descriptor whose number it is given.
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return false;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::fcntl(fds[1], F_SETFD, 0);
            const std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "1280x1024x24",
                     static_cast<char *>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        if (m_pid < 0) {
            ::close(fds[0]);
            return false;
        }
        std::string number;
        pollfd wait{fds[0], POLLIN, 0};
        char c = 0;
        // Reads byte by byte up to the newline: "99\n" gives "99" and the display ":99". The 20
        // seconds apply to each wait, not to the whole number. Since the parent has closed its
        // write end, a child that exits early ends the loop at end of file instead of at the
        // timeout.
        while (::poll(&wait, 1, 20000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(fds[0]);
        // Also the way a missing Xvfb shows: execlp() returns, the child exits with 127 and
        // nothing was written.
        if (number.empty())
            return false;
        const std::string display = ":" + number;
        ::setenv("DISPLAY", display.c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        return true;
    }

private:
    pid_t m_pid = -1;
};

} // namespace

// init() and cleanup() run around each data row, so every row gets a new composition and an empty
// selection.
class tst_SelectionPaste : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void middleButtonPasteGuarded_data();
    void middleButtonPasteGuarded();

private:
    // m_user is built on *m_kit and so must go before it.
    std::unique_ptr<QmlMessageCollector> m_messages;
    std::unique_ptr<CompositionKit> m_kit;
    std::unique_ptr<WindowUser> m_user;
};

void tst_SelectionPaste::init()
{
    // The collector comes first, to be there while the composition is built.
    m_messages = std::make_unique<QmlMessageCollector>();
    m_kit = std::make_unique<CompositionKit>();
    m_user = std::make_unique<WindowUser>(*m_kit);
}

void tst_SelectionPaste::cleanup()
{
    m_user.reset();
    m_kit.reset();
    QGuiApplication::clipboard()->clear(QClipboard::Selection);
    // Read after the kit is gone, so that warnings from its teardown count too. The check comes
    // last because a failed QVERIFY2 returns at once.
    const QString qml = m_messages->qmlWarnings();
    m_messages.reset();
    QVERIFY2(qml.isEmpty(), qPrintable(qml));
}

void tst_SelectionPaste::middleButtonPasteGuarded_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("field");
    // Length of the whole text in characters, prefix included.
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("refused");
    const QString keyPage = QStringLiteral("PageSetupWizardTextKey");
    const QString startPage = QStringLiteral("PageSetupWizardConfigSource");
    for (const auto &[page, field] : {std::pair{keyPage, QStringLiteral("textKeyFieldInput")},
                                      std::pair{startPage, QStringLiteral("insertKeyFieldInput")}}) {
        // One character over the limit, the smallest size to be refused.
        QTest::addRow("%s over the limit", qPrintable(page))
            << page << field << ImportController::kMaxConfigFileSize + 1 << true;
        QTest::addRow("%s 5 MiB", qPrintable(page)) << page << field << qint64(5) * 1024 * 1024 << true;
        QTest::addRow("%s a key", qPrintable(page)) << page << field << qint64(40) << false;
        // Longer than a plain text field holds, within the limit.
        QTest::addRow("%s a long key", qPrintable(page)) << page << field << qint64(40000) << false;
    }
}

void tst_SelectionPaste::middleButtonPasteGuarded()
{
    QFETCH(QString, page);
    QFETCH(QString, field);
    QFETCH(qint64, size);
    QFETCH(bool, refused);
    QClipboard *clipboard = QGuiApplication::clipboard();
    QVERIFY(clipboard->supportsSelection());
    QVERIFY(m_kit->load());
    QQuickWindow *window = m_kit->window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    emit m_kit->core()->pageController()->goToPage(page == QLatin1String("PageSetupWizardTextKey")
                                                       ? PageLoader::PageSetupWizardTextKey
                                                       : PageLoader::PageSetupWizardConfigSource,
                                                   false);
    QVERIFY2(m_user->waitForPage(page), qPrintable(m_user->lastError()));

    // The prefix takes 6 of the characters: size 40 gives 34 letters, 40000 gives 39994.
    const QString text = QStringLiteral("vpn://") + QString(int(size) - 6, QLatin1Char('A'));
    clipboard->setText(text, QClipboard::Selection);
    QTRY_COMPARE(clipboard->text(QClipboard::Selection).size(), text.size());
    QQuickItem *input = m_kit->item(field);
    QVERIFY(input && input->isVisible());
    // mouseClick() takes window coordinates, hence the mapping from the item's own.
    const QPoint middle = input->mapToScene(QPointF(input->width() / 2, input->height() / 2)).toPoint();
    QTest::mouseClick(window, Qt::MiddleButton, Qt::NoModifier, middle);

    if (refused) {
        // Waiting for the pop-up first gives the empty field below its meaning: checked straight
        // after the click, it could pass before the paste was handled.
        QTRY_VERIFY(m_user->isOpen(QStringLiteral("errorPopup")));
        QCOMPARE(m_kit->find(QStringLiteral("errorPopup"))->property("text").toString(),
                 PageController::errorMessageText(tessaro::ErrorCode::ImportConfigTooLargeError));
        QCOMPARE(m_user->textOf(field), QString());
    } else {
        QTRY_COMPARE(m_user->textOf(field), text);
        QVERIFY(!m_user->isOpen(QStringLiteral("errorPopup")));
    }
}

int main(int argc, char *argv[])
{
    // Declared before the application and so destroyed after it: the server outlives its client.
    // It must also start first, as Qt reads DISPLAY and QT_QPA_PLATFORM when the application is
    // constructed.
    OwnDisplay display;
    if (!display.start()) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    TessaroApplication app(argc, argv);
    tessaro::uitest::prepareCompositionApplication(app);
    tst_SelectionPaste test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_selectionpaste.moc"
