// Every text of every translation as the interface shows it: loaded through
// the application's translator, drawn by the interface font and the faces it
// falls back to with a real glyph for every character (no empty boxes), only
// with the faces the interface chose (the Simplified Chinese face for Han
// characters, not the Japanese one; Noto's Arabic, not a Latin face's few
// Arabic letters), and in the right-to-left languages reading right to left
// as a whole. The languages' own names in the language list are drawn the
// same way.

#include "ui/controllers/uitranslator.h"
#include "ui/models/languagemodel.h"
#include "ui/qml/uiresources.h"

#include <QFile>
#include <QFont>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QRawFont>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QXmlStreamReader>

namespace {

struct Message
{
    QByteArray context;
    QByteArray source;
    QByteArray comment;
};

// The messages of a translation file (its contexts, sources and comments).
QList<Message> readMessages(const QString &path)
{
    QList<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QByteArray context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText().toUtf8();
        } else if (xml.name() == QLatin1String("message")) {
            messages.append({context, {}, {}});
        } else if (xml.name() == QLatin1String("source") && !messages.isEmpty()) {
            messages.last().source = xml.readElementText().toUtf8();
        } else if (xml.name() == QLatin1String("comment") && !messages.isEmpty()) {
            messages.last().comment = xml.readElementText().toUtf8();
        }
    }
    return messages;
}

struct Drawn
{
    bool missingGlyph = false;
    QStringList faces; // lower case
};

// The text a reader sees: rich text without its markup.
QString shownText(const QString &text)
{
    return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

// Lays the text out in the interface font as a text item does (a line
// break is a line separator) and reports the faces its glyphs come from.
Drawn draw(QString text, QFont::Weight weight)
{
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QFont font(QString::fromLatin1(tessaro::ui::interfaceFontFamily));
    font.setPixelSize(16);
    font.setWeight(weight);
    QTextLayout layout(text, font);
    layout.beginLayout();
    while (layout.createLine().isValid()) {
    }
    layout.endLayout();
    Drawn drawn;
    const QList<QGlyphRun> runs = layout.glyphRuns();
    for (const QGlyphRun &run : runs) {
        const QString face = run.rawFont().familyName().toLower();
        if (!drawn.faces.contains(face))
            drawn.faces.append(face);
        if (run.glyphIndexes().contains(0))
            drawn.missingGlyph = true;
    }
    return drawn;
}

bool hasRightToLeftLetter(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.direction() == QChar::DirR || c.direction() == QChar::DirAL; });
}

} // namespace

class TestLanguageTexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void translatedTexts_data();
    void translatedTexts();
    void languageNames();
};

void TestLanguageTexts::initTestCase()
{
    tessaro::ui::loadInterfaceFonts();
}

void TestLanguageTexts::translatedTexts_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("face"); // the face of the script beside Inter
    QTest::addColumn<bool>("rightToLeft");
    const auto row = [](QLocale::Language language, const char *name, const char *face, bool rightToLeft) {
        QTest::newRow(name)
            << QLocale(language)
            << QStringLiteral(TESSARO_SOURCE_DIR "/translations/tessarovpn_%1.ts").arg(QLatin1String(name))
            << QString::fromLatin1(face) << rightToLeft;
    };
    row(QLocale::Russian, "ru_RU", "", false);
    row(QLocale::Chinese, "zh_CN", "noto sans cjk sc", false);
    row(QLocale::Ukrainian, "uk_UA", "", false);
    row(QLocale::Persian, "fa_IR", "noto sans arabic ui", true);
    row(QLocale::Arabic, "ar_EG", "noto sans arabic ui", true);
    row(QLocale::Burmese, "my_MM", "noto sans myanmar", false);
    row(QLocale::Urdu, "ur_PK", "noto sans arabic ui", true);
    row(QLocale::Hindi, "hi_IN", "noto sans devanagari", false);
}

void TestLanguageTexts::translatedTexts()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, file);
    QFETCH(QString, face);
    QFETCH(bool, rightToLeft);

    const QList<Message> messages = readMessages(file);
    QVERIFY2(messages.size() > 100, qPrintable(file));
    UiTranslator translator(nullptr);
    translator.updateTranslator(locale);
    QVERIFY(!translator.loadedFile().isEmpty());
    QCOMPARE(QCoreApplication::translate("QGuiApplication", "QT_LAYOUT_DIRECTION"),
             QLatin1String(rightToLeft ? "RTL" : "LTR"));

    // The interface font and the faces it falls back to.
    const QStringList faces{QStringLiteral("inter"), QStringLiteral("noto sans arabic ui"),
                            QStringLiteral("noto sans devanagari"), QStringLiteral("noto sans myanmar"),
                            QStringLiteral("noto sans cjk sc")};
    int scriptTexts = 0;
    for (const Message &message : messages) {
        const QString text =
            shownText(QCoreApplication::translate(message.context.constData(), message.source.constData(),
                                                  message.comment.isEmpty() ? nullptr : message.comment.constData()));
        const QByteArray where = message.context + ": " + text.left(60).toUtf8();
        for (QFont::Weight weight : {QFont::Normal, QFont::Bold}) {
            const Drawn drawn = draw(text, weight);
            QVERIFY2(!drawn.missingGlyph, where.constData());
            for (const QString &used : drawn.faces)
                QVERIFY2(faces.contains(used), (where + " drawn with " + used.toUtf8()).constData());
            scriptTexts += drawn.faces.contains(face) ? 1 : 0;
        }
        if (rightToLeft && hasRightToLeftLetter(text))
            QVERIFY2(text.isRightToLeft(), where.constData());
    }
    // The language's own script is drawn with its face.
    QVERIFY(face.isEmpty() || scriptTexts > 0);
}

void TestLanguageTexts::languageNames()
{
    LanguageModel model;
    QCOMPARE(model.rowCount(), 9);
    for (int row = 0; row < model.rowCount(); ++row) {
        const QString name = model.data(model.index(row), LanguageModel::NameRole).toString();
        QVERIFY(!name.isEmpty());
        QVERIFY2(!draw(name, QFont::Normal).missingGlyph, qPrintable(name));
        QVERIFY2(!draw(name, QFont::Medium).missingGlyph, qPrintable(name));
    }
}

QTEST_MAIN(TestLanguageTexts)
#include "tst_languagetexts.moc"
