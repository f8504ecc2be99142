// The system controller's file dialog wait over a small QML window, its
// whole-file reads and writes, and the URL opener with the desktop's URL
// handlers replaced by this test.

#include "tests/support/testenv.h"
#include "ui/controllers/systemcontroller.h"
#include "ui/utils/urlopener.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Wider than what the opener accepts: a refused scheme that was opened after all would land in
// m_opened and fail the test instead of reaching the desktop.
const QStringList kSchemes{"http", "https", "mailto", "file", "ftp", "javascript", "qrc", "smb"};

// Shows how many handlers wait on the dialog's close signal.
class ProbedSystemController : public SystemController
{
public:
    using SystemController::SystemController;
    // receivers() is protected in QObject, hence the subclass. Tests expect 1 during a wait and 0
    // after it, which shows that a finished wait leaves no connection behind.
    int closeHandlers() const { return receivers(SIGNAL(fileDialogClosed(bool))); }
};

// A window with its file dialog, loaded afresh for each test so that openCount and the dialog's
// properties start from the document's own values.
struct Frame
{
    Frame()
    {
        engine.load(QUrl(QStringLiteral("qrc:/tests/system/fixturedialog.qml")));
        // value(0) gives null when the document did not load, and the dialog then stays null too.
        root = engine.rootObjects().value(0);
        dialog = root ? root->findChild<QObject *>(QStringLiteral("mainFileDialog")) : nullptr;
    }

    QQmlApplicationEngine engine;
    // The engine owns the objects. Guarded pointers turn null when a test deletes the dialog or
    // closes the window, instead of dangling.
    QPointer<QObject> root;
    QPointer<QObject> dialog;
};

// Runs what the user does once the dialog is open and the controller waits.
void whileWaiting(std::function<void()> action)
{
    // A zero timer fires only once an event loop runs, and the first to run is the one inside
    // getFileName(). Call this before getFileName(); without an action to end it, the wait would
    // go on.
    QTimer::singleShot(0, std::move(action));
}

} // namespace

class TestSystemController : public QObject
{
    Q_OBJECT

public slots:
    // Called by name through setUrlHandler(), so it has to stay a slot taking one QUrl. It is
    // public because QtTest runs the private slots as tests.
    void openedUrl(const QUrl &url) { m_opened << url; }

private slots:
    // QtTest calls this before each test function and each data row, so m_opened counts the URLs
    // of a single row.
    void init();
    void cleanup();

    void dialogAccepted();
    void dialogCancelled();
    void secondCallWhileWaiting();
    void dialogGoneWhileWaiting();
    void windowClosedWhileWaiting();
    void controllerGoneWhileWaiting();
    void noDialog();
    void dialogChoice_data();
    void dialogChoice();
    void dialogFoldersAndFilters();

    void saveIntoMissingFolder();
    void savedFilesAreOwnerOnly_data();
    void savedFilesAreOwnerOnly();
    void readFile();

    void urlOpener_data();
    void urlOpener();

private:
    // URLs handed to the desktop since init(), in order.
    QList<QUrl> m_opened;
};

void TestSystemController::init()
{
    m_opened.clear();
    for (const QString &scheme : kSchemes)
        QDesktopServices::setUrlHandler(scheme, this, "openedUrl");
}

void TestSystemController::cleanup()
{
    // The handlers are process-wide and point at this object, so they are taken back after each
    // test.
    for (const QString &scheme : kSchemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

// The full round of a save dialog, then an open dialog on the same controller, to see what the
// second takes over from the first: the folder, but not the file, the save mode or the suffix.
void TestSystemController::dialogAccepted()
{
    Frame frame;
    QVERIFY(frame.dialog);
    ProbedSystemController controller;
    controller.setQmlRoot(frame.root);
    const QString chosen = tessaro::test::scratchDir() + QStringLiteral("/chosen.backup");
    // Runs inside getFileName() below, so the captured locals are still alive.
    whileWaiting([&] {
        QVERIFY(controller.isWaitingForFileDialog());
        QCOMPARE(controller.closeHandlers(), 1);
        // The choice is set before the close signal, since the controller's answer is taken from
        // it once the dialog reports closing.
        frame.dialog->setProperty("selectedFile", QUrl::fromLocalFile(chosen));
        emit controller.fileDialogClosed(true);
    });
    const QString name = controller.getFileName(QStringLiteral("Save"), QStringLiteral("Backup files (*.backup)"),
                                                QStringLiteral("/tmp/quenvar.backup"), true, QStringLiteral("backup"));
    QCOMPARE(name, chosen);
    QCOMPARE(frame.dialog->property("openCount").toInt(), 1);
    QCOMPARE(frame.dialog->property("acceptLabel").toString(), QStringLiteral("Save"));
    QCOMPARE(frame.dialog->property("nameFilters").toStringList(), QStringList{"Backup files (*.backup)"});
    QCOMPARE(frame.dialog->property("defaultSuffix").toString(), QStringLiteral("backup"));
    QVERIFY(frame.dialog->property("isSaveMode").toBool());
    QCOMPARE(controller.closeHandlers(), 0);
    QVERIFY(!controller.isWaitingForFileDialog());

    // A dialog opened without a file does not start on the file an earlier
    // one answered with, even where that file exists (it may not be of the
    // kind asked for now): its answer is only what the user chooses in it.
    // The folder of that answer is where it starts.
    QFile saved(chosen);
    QVERIFY(saved.open(QIODevice::WriteOnly));
    saved.close();
    // Starts as a URL the dialog would not hold, so that the comparison with an empty one also
    // proves the action ran.
    QUrl startedOn(QStringLiteral("file:///not-opened"));
    whileWaiting([&] {
        startedOn = frame.dialog->property("selectedFile").toUrl();
        emit controller.fileDialogClosed(true);
    });
    // Accepted, yet the answer is empty, because nothing was chosen in this second dialog.
    QCOMPARE(controller.getFileName(QStringLiteral("Open"), QStringLiteral("*.conf")), QString());
    QCOMPARE(startedOn, QUrl());
    QVERIFY(!frame.dialog->property("isSaveMode").toBool());
    QCOMPARE(frame.dialog->property("defaultSuffix").toString(), QString());
    QCOMPARE(controller.fileDialogStartFolder(QUrl()), QUrl::fromLocalFile(tessaro::test::scratchDir()));
    QVERIFY(QFile::remove(chosen));
    QVERIFY(!frame.dialog->property("isSaveMode").toBool());
}

// A file is selected and the dialog then reports false: the selection must not leak into the
// answer.
void TestSystemController::dialogCancelled()
{
    Frame frame;
    ProbedSystemController controller;
    controller.setQmlRoot(frame.root);
    whileWaiting([&] {
        frame.dialog->setProperty("selectedFile", QUrl::fromLocalFile(QStringLiteral("/tmp/ignored")));
        emit controller.fileDialogClosed(false);
    });
    QCOMPARE(controller.getFileName(QStringLiteral("Open"), QStringLiteral("*.conf")), QString());
    QCOMPARE(controller.closeHandlers(), 0);
    QVERIFY(!controller.isWaitingForFileDialog());
}

// Asks for a second file from within the first wait. The inner call has to return empty at once
// without opening the dialog again, and the outer one must still get its own answer.
void TestSystemController::secondCallWhileWaiting()
{
    Frame frame;
    ProbedSystemController controller;
    controller.setQmlRoot(frame.root);
    const QString chosen = QStringLiteral("/tmp/first.conf");
    // A marker that differs from the expected empty answer, so a skipped inner call would show.
    QString second = QStringLiteral("not called");
    whileWaiting([&] {
        second = controller.getFileName(QStringLiteral("Open"), QStringLiteral("*.conf"));
        // Still the handler of the outer call alone: the refused one must not have connected
        // another.
        QCOMPARE(controller.closeHandlers(), 1);
        frame.dialog->setProperty("selectedFile", QUrl::fromLocalFile(chosen));
        emit controller.fileDialogClosed(true);
    });
    QCOMPARE(controller.getFileName(QStringLiteral("Open"), QStringLiteral("*.conf")), chosen);
    QCOMPARE(second, QString());
    QCOMPARE(frame.dialog->property("openCount").toInt(), 1);
    QCOMPARE(controller.closeHandlers(), 0);
}

// The dialog is deleted without a close signal. The wait has to end on the object's destruction,
// or getFileName() would not return.
void TestSystemController::dialogGoneWhileWaiting()
{
    Frame frame;
    ProbedSystemController controller;
    controller.setQmlRoot(frame.root);
    whileWaiting([&] { delete frame.dialog.data(); });
    QCOMPARE(controller.getFileName(QStringLiteral("Open"), QStringLiteral("*.conf")), QString());
    QCOMPARE(controller.closeHandlers(), 0);
    QVERIFY(!controller.isWaitingForFileDialog());
    // Nothing to open any more.
    QCOMPARE(controller.getFileName(QStringLiteral("Open"), QStringLiteral("*.conf")), QString());
}

// Closing the whole window must end the wait as well, since the user can no longer answer the
// dialog.
void TestSystemController::windowClosedWhileWaiting()
{
    Frame frame;
    auto *window = qobject_cast<QQuickWindow *>(frame.root);
    QVERIFY(window);
    // The window has to be on show first, so that close() really changes its visibility.
    QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), 5000);
    ProbedSystemController controller;
    controller.setQmlRoot(frame.root);
    whileWaiting([&] { window->close(); });
    QCOMPARE(controller.getFileName(QStringLiteral("Open"), QStringLiteral("*.conf")), QString());
    QCOMPARE(controller.closeHandlers(), 0);
}

// The controller is deleted from within its own getFileName(), which must then return empty
// without touching its members. It is on the heap for that reason.
void TestSystemController::controllerGoneWhileWaiting()
{
    Frame frame;
    auto *controller = new SystemController;
    QPointer<SystemController> guard(controller);
    controller->setQmlRoot(frame.root);
    // The pointer is captured by value, and after this action it must not be used any more.
    whileWaiting([controller] { delete controller; });
    QCOMPARE(controller->getFileName(QStringLiteral("Open"), QStringLiteral("*.conf")), QString());
    // Confirms that the action ran; the guard is the only way left to ask about the controller.
    QVERIFY(guard.isNull());
}

// Two ways to have no dialog: no root set at all, and a root without a dialog below it. No action
// is queued here, so a call that waited would hang the test.
void TestSystemController::noDialog()
{
    SystemController controller;
    QCOMPARE(controller.getFileName(QStringLiteral("Open"), QStringLiteral("*.conf")), QString());
    QObject root;
    controller.setQmlRoot(&root);
    QCOMPARE(controller.getFileName(QStringLiteral("Open"), QStringLiteral("*.conf")), QString());
    QVERIFY(controller.isAuthenticated());
}

// A failed save leaves nothing behind: neither the file nor the folders missing above it, and no
// folder is opened to show a result.
void TestSystemController::saveIntoMissingFolder()
{
    const QString file = tessaro::test::scratchDir() + QStringLiteral("/missing/folder/out.conf");
    QVERIFY(!SystemController::saveFile(file, QByteArray("data")));
    QVERIFY(!QFile::exists(file));
    QVERIFY(!QDir(tessaro::test::scratchDir() + QStringLiteral("/missing")).exists());
    QCOMPARE(m_opened, QList<QUrl>());
}

void TestSystemController::savedFilesAreOwnerOnly_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("existsBefore");
    QTest::newRow("new file") << QByteArray("[Interface]\nPrivateKey = x\n") << false;
    QTest::newRow("empty file") << QByteArray() << false;
    // "Open" means readable by group and others; the save has to tighten the permissions of a file
    // that already exists, not only of one it creates.
    QTest::newRow("over an open file") << QByteArray("new content") << true;
}

void TestSystemController::savedFilesAreOwnerOnly()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, existsBefore);
    const QString folder = tessaro::test::scratchDir();
    const QString file = folder + QStringLiteral("/saved.conf");
    // The rows share one file name, so what the row before left is removed first.
    QFile::remove(file);
    if (existsBefore) {
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // 43 bytes against the 11 of "new content": a save that wrote over the start without
        // truncating would leave 32 old bytes at the end.
        old.write("old content that is longer than the new one");
        old.close();
        // Mode 0644, which the save must turn into 0600.
        QVERIFY(old.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    }
    QVERIFY(SystemController::saveFile(file, content));
    QCOMPARE(tessaro::test::readFile(file), content);
    QVERIFY(QFile::exists(file));
    // Masks the result to the nine owner, group and other bits, because Qt also reports separate
    // flags for the current user that would spoil the comparison.
    const QFile::Permissions all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                   | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
                                   | QFile::ExeOther;
    QCOMPARE(QFile::permissions(file) & all, QFile::ReadOwner | QFile::WriteOwner);
    // The folder that holds it opens.
    QCOMPARE(m_opened, QList<QUrl>{QUrl::fromLocalFile(QFileInfo(file).absolutePath())});

    // The text form writes UTF-8.
    m_opened.clear();
    QVERIFY(SystemController::saveFile(file, QStringLiteral("Привет")));
    // Six Cyrillic letters make twelve bytes, so a one-byte encoding would be noticed.
    QCOMPARE(tessaro::test::readFile(file), QStringLiteral("Привет").toUtf8());
}

// Each row is a folder shown, a name typed or picked, the default suffix and the mode. An empty
// answer means that the choice is refused and the dialog has no file to return.
void TestSystemController::dialogChoice_data()
{
    QTest::addColumn<QString>("folder"); // under the scratch folder
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("answer"); // under the scratch folder; empty for none

    QTest::newRow("open an existing file") << "choice" << "a.conf" << "" << false << "choice/a.conf";
    QTest::newRow("open a missing file") << "choice" << "b.conf" << "" << false << "";
    // The folder exists, since dialogChoice() makes it, but a folder is no answer to a question
    // for a file.
    QTest::newRow("open a folder") << "" << "choice" << "" << false << "";
    QTest::newRow("open nothing") << "choice" << "" << "" << false << "";
    // Saving differs from opening here: the same missing b.conf is refused two rows above and
    // accepted now.
    QTest::newRow("save a new name") << "choice" << "b.conf" << "conf" << true << "choice/b.conf";
    QTest::newRow("save over a file") << "choice" << "a.conf" << "conf" << true << "choice/a.conf";
    QTest::newRow("save takes the suffix") << "choice" << "spring" << "backup" << true << "choice/spring.backup";
    // The suffix may come with its dot, and the dot must not be doubled: "spring" and ".vpn" give
    // spring.vpn.
    QTest::newRow("save takes a dotted suffix") << "choice" << "spring" << ".vpn" << true << "choice/spring.vpn";
    // A name that already has a suffix is left alone, so this does not become spring.txt.backup.
    QTest::newRow("save keeps its own suffix") << "choice" << "spring.txt" << "backup" << true << "choice/spring.txt";
    QTest::newRow("save trims the name") << "choice" << "  b.conf " << "" << true << "choice/b.conf";
    // Trimming leaves nothing, and the suffix must not turn that into a file called ".conf".
    QTest::newRow("save a blank name") << "choice" << "   " << "conf" << true << "";
    // A name may not lead out of the folder shown, so one with a separator is refused rather than
    // resolved.
    QTest::newRow("save with a separator") << "choice" << "../b.conf" << "" << true << "";
    QTest::newRow("save as a folder") << "" << "choice" << "" << true << "";
    QTest::newRow("save as dot dot") << "choice" << ".." << "" << true << "";
    // Saving does not create folders, so a folder that is not there gives no answer.
    QTest::newRow("save into a missing folder") << "missing" << "b.conf" << "" << true << "";
}

// What the dialog answers for the folder shown and the name shown as chosen.
void TestSystemController::dialogChoice()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, suffix);
    QFETCH(bool, save);
    QFETCH(QString, answer);
    const QString root = tessaro::test::scratchDir();
    // Each row gets the folder "choice" with a.conf in it; the rows rely on exactly these
    // existing.
    QVERIFY(QDir().mkpath(root + QStringLiteral("/choice")));
    QVERIFY(SystemController::saveFile(root + QStringLiteral("/choice/a.conf"), QByteArray("x")));
    SystemController controller;
    // An empty folder column stands for the scratch folder itself.
    const QUrl folderUrl = QUrl::fromLocalFile(folder.isEmpty() ? root : root + QLatin1Char('/') + folder);
    const QUrl expected = answer.isEmpty() ? QUrl() : QUrl::fromLocalFile(root + QLatin1Char('/') + answer);
    QCOMPARE(controller.fileDialogChoice(folderUrl, name, suffix, save), expected);
    // Ties the two methods together: for "save a new name" the answer is valid but the file does
    // not exist yet, so isExistingFile() must be false; for "save over a file" it is true.
    QCOMPARE(controller.isExistingFile(expected), !answer.isEmpty() && QFileInfo::exists(expected.toLocalFile()));
    // Removed after the comparisons, so the next row starts from the same two entries.
    QDir(root + QStringLiteral("/choice")).removeRecursively();
}

// The patterns of the pages' filters, typed folders and the folder above.
void TestSystemController::dialogFoldersAndFilters()
{
    SystemController controller;
    // The patterns are what stands between the parentheses, split at spaces; the description
    // before them is dropped.
    QCOMPARE(controller.fileDialogPatterns(QStringLiteral("Backup files (*.backup)")), QStringList{"*.backup"});
    QCOMPARE(controller.fileDialogPatterns(QStringLiteral("Config files (*.vpn *.ovpn *.conf *.json)")),
             (QStringList{"*.vpn", "*.ovpn", "*.conf", "*.json"}));
    QCOMPARE(controller.fileDialogPatterns(QStringLiteral("Executable files (*)")), QStringList{"*"});
    // Without parentheses the whole text is the pattern, and an empty filter, as in the next
    // check, shows every file.
    QCOMPARE(controller.fileDialogPatterns(QStringLiteral("*.conf")), QStringList{"*.conf"});
    QCOMPARE(controller.fileDialogPatterns(QString()), QStringList{"*"});

    const QString root = tessaro::test::scratchDir();
    QVERIFY(QDir().mkpath(root + QStringLiteral("/typed/inner")));
    const QUrl rootUrl = QUrl::fromLocalFile(root);
    // An absolute path is taken as it is, whatever folder is shown.
    QCOMPARE(controller.fileDialogTypedFolder(rootUrl, root + QStringLiteral("/typed")),
             QUrl::fromLocalFile(root + QStringLiteral("/typed")));
    // A relative path is joined to the folder shown, after the spaces around it are trimmed.
    QCOMPARE(controller.fileDialogTypedFolder(rootUrl, QStringLiteral(" typed/inner ")),
             QUrl::fromLocalFile(root + QStringLiteral("/typed/inner")));
    QCOMPARE(controller.fileDialogTypedFolder(rootUrl, QStringLiteral("~")), QUrl::fromLocalFile(QDir::homePath()));
    // A folder that does not exist, like an empty entry, gives an empty URL, so the dialog has
    // nowhere to move to.
    QCOMPARE(controller.fileDialogTypedFolder(rootUrl, QStringLiteral("missing")), QUrl());
    QCOMPARE(controller.fileDialogTypedFolder(rootUrl, QString()), QUrl());
    QCOMPARE(controller.fileDialogParentFolder(QUrl::fromLocalFile(root + QStringLiteral("/typed/inner"))),
             QUrl::fromLocalFile(root + QStringLiteral("/typed")));
    // The root has no folder above it, and the empty URL says so.
    QCOMPARE(controller.fileDialogParentFolder(QUrl::fromLocalFile(QStringLiteral("/"))), QUrl());
    // The name comes back decoded, with a plain space rather than %20.
    QCOMPARE(controller.fileDialogFileName(QUrl::fromLocalFile(root + QStringLiteral("/typed/a b.conf"))),
             QStringLiteral("a b.conf"));
    QDir(root + QStringLiteral("/typed")).removeRecursively();
}

void TestSystemController::readFile()
{
    const QString file = tessaro::test::scratchDir() + QStringLiteral("/read.txt");
    QByteArray bytes;
    QString text;
    // The file does not exist yet, so both forms must report failure; the type of the second
    // argument picks between bytes and text.
    QVERIFY(!SystemController::readFile(file, bytes));
    QVERIFY(!SystemController::readFile(file, text));
    QVERIFY(SystemController::saveFile(file, QStringLiteral("Grüße\n")));
    QVERIFY(SystemController::readFile(file, bytes));
    // Six characters but eight bytes, as ü and ß take two each in UTF-8: the byte form returns the
    // file unchanged, and the text form below decodes it.
    QCOMPARE(bytes, QStringLiteral("Grüße\n").toUtf8());
    QVERIFY(SystemController::readFile(file, text));
    QCOMPARE(text, QStringLiteral("Grüße\n"));
}

// The folder column picks the kind of URL asked for, and the same address can be right for one
// kind and wrong for the other.
void TestSystemController::urlOpener_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<bool>("opens");
    const QString dir = tessaro::test::scratchDir();
    const QString file = dir + QStringLiteral("/a-file.txt");
    // A real file, so that the rows refusing it are refused for its kind and not because it is
    // missing.
    QFile touch(file);
    touch.open(QIODevice::WriteOnly);
    touch.close();
    QTest::newRow("https") << "https://docs.quenvar.net/troubleshooting/error-codes/#error-205-x" << false << true;
    QTest::newRow("http") << "http://quenvar.net" << false << true;
    QTest::newRow("mailto") << "mailto:support@quenvar.net" << false << true;
    // An accepted scheme is not enough; a web link needs a host too.
    QTest::newRow("https without host") << "https://" << false << false;
    QTest::newRow("relative link") << "troubleshooting/error-codes/#error-205-x" << false << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false << false;
    QTest::newRow("ftp") << "ftp://example.net/file" << false << false;
    QTest::newRow("smb") << "smb://host/share" << false << false;
    QTest::newRow("qrc") << "qrc:/ui/qml/main2.qml" << false << false;
    // An existing file or folder is still refused when a web link is asked for; only the
    // LocalFolder kind may open a local path.
    QTest::newRow("local file as web link") << QUrl::fromLocalFile(file).toString() << false << false;
    QTest::newRow("local folder as web link") << QUrl::fromLocalFile(dir).toString() << false << false;
    QTest::newRow("local folder") << QUrl::fromLocalFile(dir).toString() << true << true;
    QTest::newRow("local file where a folder is wanted") << QUrl::fromLocalFile(file).toString() << true << false;
    QTest::newRow("missing folder") << QUrl::fromLocalFile(dir + QStringLiteral("/gone")).toString() << true << false;
    QTest::newRow("https where a folder is wanted") << "https://quenvar.net" << true << false;
    QTest::newRow("empty") << "" << false << false;
}

void TestSystemController::urlOpener()
{
    QFETCH(QString, url);
    QFETCH(bool, folder);
    QFETCH(bool, opens);
    const auto kind = folder ? tessaro::ui::UrlKind::LocalFolder : tessaro::ui::UrlKind::Web;
    QCOMPARE(tessaro::ui::openUrl(QUrl(url), kind), opens);
    // Checks the effect beside the return value: a refused URL must not have reached a handler.
    QCOMPARE(m_opened.size(), opens ? 1 : 0);
    // openExternalUrl() takes web links only, so the folder rows end here.
    if (!folder) {
        // The controller's opener tells the window about a link it could
        // not open.
        SystemController controller;
        QSignalSpy failed(&controller, &SystemController::externalUrlFailed);
        QCOMPARE(controller.openExternalUrl(url), opens);
        // Two, because the direct call above has already opened the same link once.
        QCOMPARE(m_opened.size(), opens ? 2 : 0);
        QCOMPARE(failed.size(), opens ? 0 : 1);
        // The signal carries the text as it was passed in, so the window can show the very link
        // that failed.
        if (!opens)
            QCOMPARE(failed.at(0).at(0).toString(), url);
    }
}

QTEST_MAIN(TestSystemController)
#include "tst_systemcontroller.moc"
