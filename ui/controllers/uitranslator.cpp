#include "ui/controllers/uitranslator.h"

#include "core/logging/logger.h"

#include <QCoreApplication>
#include <QDir>
#include <QQmlEngine>
#include <QTranslator>

#include <algorithm>

namespace {

Logger logger(QStringLiteral("UiTranslator"));

const QString kFolder = QStringLiteral(":/translations");
const QString kPrefix = QStringLiteral(":/translations/tessarovpn_");

bool isRightToLeftLetter(QChar c)
{
    return c.direction() == QChar::DirR || c.direction() == QChar::DirAL;
}

// A text reads in the direction of its first letter. A text of a
// right-to-left language that begins with a Latin name (a protocol's, the
// product's) or with a placeholder would read left to right, with its
// sentence end and its words in the wrong place: it gets a right-to-left
// mark in front. Markup is left as it is.
bool needsRightToLeftMark(const QString &text)
{
    if (text.isEmpty() || isRightToLeftLetter(text.front()) || text.front() == QLatin1Char('<'))
        return false;
    return std::any_of(text.cbegin(), text.cend(), isRightToLeftLetter);
}

} // namespace

// The loaded translation file; the texts of a right-to-left language read
// right to left as a whole.
class UiTranslator::DirectedTranslator : public QTranslator
{
public:
    using QTranslator::QTranslator;

    bool loadFile(const QString &file)
    {
        m_rightToLeft = false;
        if (!load(file))
            return false;
        // How the application itself learns the direction from a translation.
        m_rightToLeft = QTranslator::translate("QGuiApplication", "QT_LAYOUT_DIRECTION") == QLatin1String("RTL");
        return true;
    }

    QString translate(const char *context, const char *sourceText, const char *disambiguation, int n) const override
    {
        QString text = QTranslator::translate(context, sourceText, disambiguation, n);
        if (m_rightToLeft && needsRightToLeftMark(text))
            text.prepend(QChar(0x200F)); // RIGHT-TO-LEFT MARK
        return text;
    }

private:
    bool m_rightToLeft = false;
};

UiTranslator::UiTranslator(QQmlEngine *engine, QObject *parent)
    : QObject(parent), m_engine(engine), m_translator(new DirectedTranslator(this))
{
}

QString UiTranslator::translationFileFor(const QLocale &locale)
{
    const QString exact = kPrefix + locale.name() + QStringLiteral(".qm");
    if (QFile::exists(exact))
        return exact;
    // Otherwise any file of the same language (its first territory listed).
    const QString languagePrefix = kPrefix + QLocale::languageToCode(locale.language()) + QLatin1Char('_');
    const QStringList entries = QDir(kFolder).entryList({QStringLiteral("tessarovpn_*.qm")}, QDir::Files);
    for (const QString &entry : entries) {
        const QString path = kFolder + QLatin1Char('/') + entry;
        if (path.startsWith(languagePrefix))
            return path;
    }
    return {};
}

void UiTranslator::updateTranslator(const QLocale &locale)
{
    if (!m_loadedFile.isEmpty()) {
        QCoreApplication::removeTranslator(m_translator);
        m_loadedFile.clear();
    }

    const QString file = translationFileFor(locale);
    const QString english = kPrefix + QStringLiteral("en.qm");
    if (!file.isEmpty() && m_translator->loadFile(file)) {
        m_loadedFile = file;
    } else {
        if (locale.language() != QLocale::English)
            logger.info() << "no translation for" << locale.name() << "- showing English";
        if (QFile::exists(english) && m_translator->loadFile(english))
            m_loadedFile = english;
    }
    if (!m_loadedFile.isEmpty())
        QCoreApplication::installTranslator(m_translator);

    if (m_engine)
        m_engine->retranslate();
    emit translationsUpdated();
}
