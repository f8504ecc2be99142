#include "ui/controllers/uitranslator.h"

#include "core/logging/logger.h"

#include <QCoreApplication>
#include <QDir>
#include <QQmlEngine>
#include <QTranslator>

namespace {

Logger logger(QStringLiteral("UiTranslator"));

const QString kFolder = QStringLiteral(":/translations");
const QString kPrefix = QStringLiteral(":/translations/tessarovpn_");

} // namespace

UiTranslator::UiTranslator(QQmlEngine *engine, QObject *parent)
    : QObject(parent), m_engine(engine), m_translator(new QTranslator(this))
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
    if (!file.isEmpty() && m_translator->load(file)) {
        m_loadedFile = file;
    } else {
        if (locale.language() != QLocale::English)
            logger.info() << "no translation for" << locale.name() << "- showing English";
        if (QFile::exists(english) && m_translator->load(english))
            m_loadedFile = english;
    }
    if (!m_loadedFile.isEmpty())
        QCoreApplication::installTranslator(m_translator);

    if (m_engine)
        m_engine->retranslate();
    emit translationsUpdated();
}
