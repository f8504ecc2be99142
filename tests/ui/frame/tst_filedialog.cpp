// The window's file dialog as a user meets it, through the real composition
// with real mouse clicks and key presses: it fits the window at its default
// and its smallest size (the file name and the entries readable, nothing cut
// or overlapping), one click on a file chooses that row and nothing moves,
// one click on a folder opens it, the button answers with what is shown as
// chosen, and the dialog starts in the user's documents folder. Screenshots
// of each size are kept under the test output folder.

#include "tests/support/testenv.h"
#include "tests/ui/journeys/journeykit.h"
#include "tests/ui/support/compositionkit.h"
#include "tests/ui/support/qmlframekit.h"
#include "ui/controllers/systemcontroller.h"
#include "ui/corecontroller.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QMap>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using tessaro::uitest::CompositionKit;
using tessaro::uitest::QmlMessageCollector;
using tessaro::uitest::WindowUser;

namespace {

// Every text an item shows, with its place in the scene.
QList<QQuickItem *> textsUnder(QQuickItem *item)
{
    QList<QQuickItem *> texts;
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        if (!child->isVisible())
            continue;
        if (child->inherits("QQuickText"))
            texts.append(child);
        texts.append(textsUnder(child));
    }
    return texts;
}

QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// The rows of the dialog's list that are on the screen.
QList<QQuickItem *> shownRows(QQuickItem *list)
{
    QList<QQuickItem *> rows;
    auto *content = list->property("contentItem").value<QQuickItem *>();
    const QRectF shown = sceneRect(list);
    for (QQuickItem *row : content->childItems()) {
        if (row->objectName().startsWith(QLatin1String("fileDialogRow")) && row->isVisible() &&
            shown.contains(sceneRect(row)))
            rows.append(row);
    }
    std::sort(rows.begin(), rows.end(), [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
    return rows;
}

void writeFile(const QString &path, int size)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(size, 'x'));
}

} // namespace

class tst_FileDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fitsTheWindow_data();
    void fitsTheWindow();
    void oneClickChoosesTheRowAndNothingMoves_data();
    void oneClickChoosesTheRowAndNothingMoves();
    void theButtonAnswersWithWhatIsChosen();
    void foldersOpenWithOneClick();
    void returnOpensTheFileOfTheRow();
    void savingOverAFileAsksFirst();
    void startsInTheDocumentsFolder();

private:
    // Opens the dialog as a page does and runs what the user does once it
    // shows; a dialog still open afterwards is cancelled. The answer.
    QString withDialog(bool save, const QString &offered, const std::function<void()> &user);
    QObject *dialog() const { return m_kit->find(QStringLiteral("mainFileDialog")); }

    std::unique_ptr<QmlMessageCollector> m_messages;
    std::unique_ptr<CompositionKit> m_kit;
    std::unique_ptr<WindowUser> m_user;
    QString m_folder;
};

void tst_FileDialog::init()
{
    m_messages = std::make_unique<QmlMessageCollector>();
    m_kit = std::make_unique<CompositionKit>();
    QVERIFY(m_kit->load());
    m_user = std::make_unique<WindowUser>(*m_kit);
    m_kit->window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_kit->window()));

    // A folder of the user's: a sub-folder, files of the asked kinds with a
    // long name among them, and others.
    m_folder = tessaro::test::scratchDir() + QStringLiteral("/dialog-files");
    QDir(m_folder).removeRecursively();
    QVERIFY(QDir().mkpath(m_folder + QStringLiteral("/keys")));
    writeFile(m_folder + QStringLiteral("/Quenvar.backup"), 123456);
    writeFile(m_folder + QStringLiteral("/a-rather-long-file-name-of-a-backup-made-last-winter.backup"), 2048);
    writeFile(m_folder + QStringLiteral("/notes.txt"), 10);
    for (int i = 0; i < 16; ++i)
        writeFile(m_folder + QStringLiteral("/old-%1.backup").arg(i, 2, 10, QLatin1Char('0')), 1000 + i);
}

void tst_FileDialog::cleanup()
{
    m_user.reset();
    m_kit.reset();
    QDir(m_folder).removeRecursively();
    const QString qml = m_messages->qmlWarnings();
    m_messages.reset();
    QVERIFY2(qml.isEmpty(), qPrintable(qml));
}

QString tst_FileDialog::withDialog(bool save, const QString &offered, const std::function<void()> &user)
{
    QObject *fileDialog = dialog();
    bool ran = false;
    QTimer::singleShot(0, fileDialog, [&] {
        if (!tessaro::test::waitFor([fileDialog] { return fileDialog->property("opened").toBool(); }, 5000))
            return;
        ran = true;
        user();
        if (fileDialog->property("visible").toBool())
            QMetaObject::invokeMethod(fileDialog, "reject");
    });
    SystemController *system = m_kit->core()->systemController();
    const QString answer =
        save ? system->getFileName(QStringLiteral("Save backup file"), QStringLiteral("Backup files (*.backup)"),
                                   offered, true, QStringLiteral("backup"))
             : system->getFileName(QStringLiteral("Open backup file"), QStringLiteral("Backup files (*.backup)"));
    if (!ran)
        qWarning("the file dialog did not open");
    return answer;
}

void tst_FileDialog::fitsTheWindow_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("save");
    QTest::newRow("380x680, open") << QSize(380, 680) << false;
    QTest::newRow("380x680, save") << QSize(380, 680) << true;
    QTest::newRow("360x640, open") << QSize(360, 640) << false;
    QTest::newRow("360x640, save") << QSize(360, 640) << true;
}

void tst_FileDialog::fitsTheWindow()
{
    QFETCH(QSize, size);
    QFETCH(bool, save);
    QQuickWindow *window = m_kit->window();
    window->resize(size);
    QTRY_COMPARE(window->size(), size);

    bool checked = false;
    withDialog(save, m_folder + QStringLiteral("/Quenvar.backup"), [&] {
        QVERIFY2(m_user->typeInto(QStringLiteral("fileDialogFolderField"), m_folder + QLatin1Char('\n')),
                 qPrintable(m_user->lastError()));
        QTRY_VERIFY(dialog()->property("isFolderRead").toBool());
        QQuickItem *list = m_kit->item(QStringLiteral("fileDialogList"));
        QTRY_VERIFY(shownRows(list).size() >= 3);
        const QRectF windowRect(QPointF(0, 0), QSizeF(size));

        if (save) {
            // The name field spans the dialog and shows the whole name.
            QQuickItem *field = m_kit->item(QStringLiteral("fileDialogNameField"));
            QQuickItem *input = m_kit->item(QStringLiteral("fileDialogNameFieldInput"));
            QVERIFY(field && field->isVisible() && input);
            QVERIFY2(field->width() >= size.width() - 2 * 20 - 1, qPrintable(QString::number(field->width())));
            QCOMPARE(input->property("text").toString(), QStringLiteral("Quenvar.backup"));
            QVERIFY(input->property("contentWidth").toReal() <= sceneRect(field).width());
            QVERIFY(windowRect.contains(sceneRect(field)));
        }
        // Every row on the screen lies inside the window, and its texts lie
        // inside the row, each whole (wrapped rather than cut) and none over
        // another: once the layout has settled after the resize (a busy
        // machine may read it between two of its passes).
        const auto layoutProblem = [&]() -> QString {
            for (QQuickItem *row : shownRows(list)) {
                const QRectF rowRect = sceneRect(row);
                if (!windowRect.contains(rowRect))
                    return QStringLiteral("row outside the window: ") + row->objectName();
                const QList<QQuickItem *> texts = textsUnder(row);
                if (texts.size() < 2)
                    return QStringLiteral("fewer than two texts in ") + row->objectName();
                for (qsizetype i = 0; i < texts.size(); ++i) {
                    const QRectF a = sceneRect(texts.at(i));
                    const QString text = texts.at(i)->property("text").toString();
                    if (!rowRect.contains(a))
                        return QStringLiteral("text outside its row: ") + text;
                    if (texts.at(i)->property("contentWidth").toReal() > texts.at(i)->width() + 0.5)
                        return QStringLiteral("text cut: ") + text;
                    for (qsizetype j = i + 1; j < texts.size(); ++j) {
                        if (a.intersects(sceneRect(texts.at(j))))
                            return QStringLiteral("texts over each other: ") + text + QStringLiteral(" / ") +
                                   texts.at(j)->property("text").toString();
                    }
                }
            }
            return {};
        };
        QTRY_VERIFY2(layoutProblem().isEmpty(), qPrintable(layoutProblem()));
        for (const char *name :
             {"fileDialogAcceptButton", "fileDialogCancelButton", "fileDialogUpButton", "fileDialogFolderField"}) {
            QQuickItem *item = m_kit->item(QLatin1String(name));
            QVERIFY(item && windowRect.contains(sceneRect(item)));
        }
        const QString name = QStringLiteral("file-dialog-%1-%2x%3")
                                 .arg(save ? QStringLiteral("save") : QStringLiteral("open"))
                                 .arg(size.width())
                                 .arg(size.height());
        QVERIFY(!m_kit->saveScreenshot(name).isEmpty());
        checked = true;
    });
    QVERIFY(checked);
}

void tst_FileDialog::oneClickChoosesTheRowAndNothingMoves_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("open") << false;
    QTest::newRow("save") << true;
}

// Rows are clicked from the top of the list to its bottom, once the list has
// been scrolled down a little as a user scrolls: each click highlights the
// row under the mouse and only it, and neither the list nor the folder moves.
void tst_FileDialog::oneClickChoosesTheRowAndNothingMoves()
{
    QFETCH(bool, save);
    QString lastClicked;
    const QString answer = withDialog(save, m_folder + QStringLiteral("/Quenvar.backup"), [&] {
        QVERIFY2(m_user->typeInto(QStringLiteral("fileDialogFolderField"), m_folder + QLatin1Char('\n')),
                 qPrintable(m_user->lastError()));
        QTRY_VERIFY(dialog()->property("isFolderRead").toBool());
        QQuickItem *list = m_kit->item(QStringLiteral("fileDialogList"));
        QTRY_VERIFY(list->property("contentHeight").toReal() > list->height());
        // Scrolled down a little, as a user scrolls.
        list->setProperty("contentY", 80);
        QTRY_VERIFY(!list->property("moving").toBool());
        const QString folderShown =
            m_kit->find(QStringLiteral("fileDialogFolderFieldInput"))->property("text").toString();

        // The files on the screen, once the list has laid them out there.
        QList<QQuickItem *> rows;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                rows.clear();
                for (QQuickItem *row : shownRows(list)) {
                    if (!row->property("rightImageSource").toString().contains(QLatin1String("chevron")))
                        rows.append(row);
                }
                return rows.size() >= 3;
            }(),
            5000);
        // Where each row is on the screen.
        const auto placesOnScreen = [&] {
            QMap<QString, QRectF> places;
            for (QQuickItem *shown : shownRows(list))
                places.insert(shown->objectName(), sceneRect(shown));
            return places;
        };
        QList<QPointer<QQuickItem>> files(rows.cbegin(), rows.cend());
        int clicks = 0;
        for (const QPointer<QQuickItem> &row : std::as_const(files)) {
            QVERIFY(row);
            const QMap<QString, QRectF> before = placesOnScreen();
            QTest::mouseClick(m_kit->window(), Qt::LeftButton, Qt::NoModifier, sceneRect(row).center().toPoint());
            ++clicks;
            QTest::qWait(50);
            QVERIFY(row);
            QCOMPARE(placesOnScreen(), before);
            QCOMPARE(m_kit->find(QStringLiteral("fileDialogFolderFieldInput"))->property("text").toString(),
                     folderShown);
            for (QQuickItem *other : shownRows(list))
                QVERIFY2(other->property("highlighted").toBool() == (other == row), qPrintable(other->objectName()));
            lastClicked = row->property("text").toString();
            if (save)
                QCOMPARE(m_kit->find(QStringLiteral("fileDialogNameFieldInput"))->property("text").toString(),
                         lastClicked);
        }
        QVERIFY(clicks >= 3);
        QVERIFY(!m_kit
                     ->saveScreenshot(QStringLiteral("file-dialog-chosen-") +
                                      (save ? QStringLiteral("save") : QStringLiteral("open")))
                     .isEmpty());
        // The button answers with the highlighted row (saving over it once
        // the question is answered).
        QVERIFY2(m_user->click(QStringLiteral("fileDialogAcceptButton")), qPrintable(m_user->lastError()));
        if (save)
            QVERIFY2(m_user->answer(QStringLiteral("fileDialogReplaceDrawer"), true), qPrintable(m_user->lastError()));
    });
    QVERIFY(!lastClicked.isEmpty());
    QCOMPARE(answer, m_folder + QLatin1Char('/') + lastClicked);
}

// Opening with nothing chosen answers nothing: the button waits for a
// choice. A typed name without a suffix is saved with the asked one.
void tst_FileDialog::theButtonAnswersWithWhatIsChosen()
{
    bool waited = false;
    const QString opened = withDialog(false, QString(), [&] {
        QVERIFY2(m_user->typeInto(QStringLiteral("fileDialogFolderField"), m_folder + QLatin1Char('\n')),
                 qPrintable(m_user->lastError()));
        QTRY_VERIFY(dialog()->property("isFolderRead").toBool());
        QQuickItem *button = m_kit->item(QStringLiteral("fileDialogAcceptButton"));
        QVERIFY(!button->isEnabled());
        QTest::mouseClick(m_kit->window(), Qt::LeftButton, Qt::NoModifier, sceneRect(button).center().toPoint());
        QTest::qWait(50);
        QVERIFY(dialog()->property("opened").toBool());
        waited = true;
        QVERIFY2(m_user->chooseInFileDialog(m_folder + QStringLiteral("/old-03.backup")),
                 qPrintable(m_user->lastError()));
    });
    QVERIFY(waited);
    QCOMPARE(opened, m_folder + QStringLiteral("/old-03.backup"));

    const QString saved = withDialog(true, QStringLiteral("Quenvar.backup"), [&] {
        QVERIFY2(m_user->typeInto(QStringLiteral("fileDialogFolderField"), m_folder + QLatin1Char('\n')),
                 qPrintable(m_user->lastError()));
        QVERIFY2(m_user->typeInto(QStringLiteral("fileDialogNameField"), QStringLiteral("spring")),
                 qPrintable(m_user->lastError()));
        // Return in the name field answers as the button does.
        QTest::keyClick(m_kit->window(), Qt::Key_Return);
    });
    QCOMPARE(saved, m_folder + QStringLiteral("/spring.backup"));
}

// One click on a folder opens it; the arrow goes back up.
void tst_FileDialog::foldersOpenWithOneClick()
{
    QString shownInside;
    QString shownAfterUp;
    withDialog(false, QString(), [&] {
        QVERIFY2(m_user->typeInto(QStringLiteral("fileDialogFolderField"), m_folder + QLatin1Char('\n')),
                 qPrintable(m_user->lastError()));
        QTRY_VERIFY(dialog()->property("isFolderRead").toBool());
        // Folders come first.
        QTRY_VERIFY(m_kit->item(QStringLiteral("fileDialogRow0")));
        QVERIFY2(m_user->click(QStringLiteral("fileDialogRow0")), qPrintable(m_user->lastError()));
        QTRY_COMPARE(dialog()->property("folder").toUrl(), QUrl::fromLocalFile(m_folder + QStringLiteral("/keys")));
        shownInside = m_kit->find(QStringLiteral("fileDialogFolderFieldInput"))->property("text").toString();
        QTRY_VERIFY(m_user->isShown(QStringLiteral("fileDialogEmptyText")));
        QVERIFY2(m_user->click(QStringLiteral("fileDialogUpButton")), qPrintable(m_user->lastError()));
        QTRY_COMPARE(dialog()->property("folder").toUrl(), QUrl::fromLocalFile(m_folder));
        shownAfterUp = m_kit->find(QStringLiteral("fileDialogFolderFieldInput"))->property("text").toString();
    });
    QCOMPARE(shownInside, m_folder + QStringLiteral("/keys"));
    QCOMPARE(shownAfterUp, m_folder);
}

// By keys alone: Tab from the folder field into the list and along its rows
// to a file, Space chooses it, and Return opens it; the dialog answers with
// that file.
void tst_FileDialog::returnOpensTheFileOfTheRow()
{
    QString reached;
    const QString opened = withDialog(false, QString(), [&] {
        QVERIFY2(m_user->typeInto(QStringLiteral("fileDialogFolderField"), m_folder + QLatin1Char('\n')),
                 qPrintable(m_user->lastError()));
        QTRY_VERIFY(dialog()->property("isFolderRead").toBool());
        QTRY_VERIFY(m_kit->item(QStringLiteral("fileDialogRow2")));
        // Past the folder "keys" to the second file.
        QStringList visited;
        for (int i = 0; i < 8 && reached.isEmpty(); ++i) {
            QTest::keyClick(m_kit->window(), Qt::Key_Tab);
            QQuickItem *focused = m_kit->window()->activeFocusItem();
            visited << (focused ? focused->objectName() : QStringLiteral("(none)"));
            if (focused && focused->objectName() == QLatin1String("fileDialogRow2"))
                reached = focused->property("text").toString();
        }
        QVERIFY2(!reached.isEmpty(), qPrintable(visited.join(QLatin1String(", "))));
        QTest::keyClick(m_kit->window(), Qt::Key_Space);
        QTRY_VERIFY(m_kit->item(QStringLiteral("fileDialogRow2"))->property("highlighted").toBool());
        QVERIFY(dialog()->property("opened").toBool());
        QTest::keyClick(m_kit->window(), Qt::Key_Return);
        QTRY_VERIFY(!dialog()->property("visible").toBool());
    });
    QVERIFY(!reached.isEmpty());
    QCOMPARE(opened, m_folder + QLatin1Char('/') + reached);
}

// Return in the name field offered with an existing file's name asks
// first: the question's first Tab is on "Cancel", Return alone answers
// nothing, and "Cancel" goes back to the dialog with the focus in the name
// field. "Replace" answers with the file; the dialog opened again lists it
// with its new size.
void tst_FileDialog::savingOverAFileAsksFirst()
{
    const QString existing = m_folder + QStringLiteral("/Quenvar.backup");
    QObject *question = m_kit->find(QStringLiteral("fileDialogReplaceDrawer"));
    QVERIFY(question);
    const auto focused = [this] {
        for (QQuickItem *item = m_kit->window()->activeFocusItem(); item; item = item->parentItem()) {
            if (item->property("isFocusable").toBool())
                return item;
        }
        return static_cast<QQuickItem *>(nullptr);
    };
    const auto focusedName = [&] { return focused() ? focused()->objectName() : QStringLiteral("(none)"); };
    const auto settled = [&] {
        return !question->property("visible").toBool() || question->property("opened").toBool();
    };
    const QString saved = withDialog(true, existing, [&] {
        QVERIFY2(m_user->typeInto(QStringLiteral("fileDialogFolderField"), m_folder + QLatin1Char('\n')),
                 qPrintable(m_user->lastError()));
        QTRY_VERIFY(dialog()->property("isFolderRead").toBool());
        QCOMPARE(m_kit->find(QStringLiteral("fileDialogNameFieldInput"))->property("text").toString(),
                 QStringLiteral("Quenvar.backup"));
        QVERIFY2(m_user->click(QStringLiteral("fileDialogNameFieldInput")), qPrintable(m_user->lastError()));
        for (int round = 0; round < 2; ++round) {
            QTest::keyClick(m_kit->window(), Qt::Key_Return);
            QTRY_VERIFY(question->property("opened").toBool() && !m_user->isMoving());
            QVERIFY(dialog()->property("opened").toBool());
            QTest::keyClick(m_kit->window(), Qt::Key_Return);
            QTest::qWait(200);
            QVERIFY(question->property("opened").toBool());
            QVERIFY(dialog()->property("opened").toBool());
            QTest::keyClick(m_kit->window(), Qt::Key_Tab);
            QCOMPARE(focusedName(), QStringLiteral("questionDrawerNoButton"));
            QVERIFY(focused()->property("visualFocus").toBool());
            if (round == 0)
                QVERIFY(!m_kit->saveScreenshot(QStringLiteral("file-dialog-replace-question")).isEmpty());
            QTest::keyClick(m_kit->window(), Qt::Key_Return);
            QTRY_VERIFY(!question->property("visible").toBool());
            QVERIFY(dialog()->property("opened").toBool());
            QTRY_COMPARE(focusedName(), QStringLiteral("fileDialogNameFieldInput"));
        }
        QTest::keyClick(m_kit->window(), Qt::Key_Return);
        QTRY_VERIFY(question->property("opened").toBool() && !m_user->isMoving());
        QTest::keyClick(m_kit->window(), Qt::Key_Tab);
        QTest::keyClick(m_kit->window(), Qt::Key_Tab);
        QCOMPARE(focusedName(), QStringLiteral("questionDrawerYesButton"));
        QTest::keyClick(m_kit->window(), Qt::Key_Return);
        QTRY_VERIFY(!dialog()->property("visible").toBool());
    });
    QTRY_VERIFY(settled());
    QCOMPARE(saved, existing);
    QCOMPARE(QFileInfo(existing).size(), 123456);

    // The program writes the file; the dialog opened again shows its size.
    QVERIFY(SystemController::saveFile(saved, QByteArray(7, 'y')));
    QString described;
    withDialog(true, existing, [&] {
        QTRY_VERIFY(dialog()->property("isFolderRead").toBool());
        QCOMPARE(dialog()->property("folder").toUrl(), QUrl::fromLocalFile(m_folder));
        // The file's row is at the end of the list.
        QQuickItem *list = m_kit->item(QStringLiteral("fileDialogList"));
        QTRY_VERIFY(list->property("contentHeight").toReal() > list->height());
        list->setProperty("contentY", list->property("contentHeight").toReal() - list->height());
        QTRY_VERIFY([&] {
            for (QQuickItem *row : shownRows(list)) {
                if (row->property("text").toString() == QLatin1String("Quenvar.backup"))
                    described = row->property("descriptionText").toString();
            }
            return !described.isEmpty();
        }());
    });
    QVERIFY2(described.startsWith(QLocale().formattedDataSize(7)), qPrintable(described));
}

// The first dialog of a run opens in the user's documents folder, not in the
// folder the program was started from.
void tst_FileDialog::startsInTheDocumentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QVERIFY(!documents.isEmpty());
    const bool made = !QFileInfo::exists(documents);
    QVERIFY(QDir().mkpath(documents));
    const auto removeDocuments = qScopeGuard([&] {
        if (made)
            QDir(documents).removeRecursively();
    });
    QVERIFY(QDir::currentPath() != documents);
    QUrl startedIn;
    withDialog(false, QString(), [&] { startedIn = dialog()->property("folder").toUrl(); });
    QCOMPARE(startedIn, QUrl::fromLocalFile(documents));
    withDialog(true, QStringLiteral("Quenvar.backup"), [&] { startedIn = dialog()->property("folder").toUrl(); });
    QCOMPARE(startedIn, QUrl::fromLocalFile(documents));
}

TESSARO_COMPOSITION_TEST_MAIN(tst_FileDialog)
#include "tst_filedialog.moc"
