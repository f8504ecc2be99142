/*
 * Maps the language enumeration to QLocale languages and native names through one table, and
 * builds the rows of the language list from it. The list is filled once, in the constructor, by
 * walking the enumeration's meta information, and does not change afterwards.
 */
#include "ui/models/languagemodel.h"

#include <QMetaEnum>

namespace LanguageSettings {

namespace {

struct LanguageRow
{
    AvailableLanguageEnum value;
    QLocale::Language language;
    const char16_t *name;
};

// Lookups compare values, so the order is free except for the first entry: nativeName falls back
// to it, and it has to stay English to agree with the other two fallbacks.
constexpr LanguageRow kLanguages[] = {
    {AvailableLanguageEnum::English, QLocale::English, u"English"},
    {AvailableLanguageEnum::Russian, QLocale::Russian, u"Русский"},
    {AvailableLanguageEnum::China_cn, QLocale::Chinese, u"简体中文"},
    {AvailableLanguageEnum::Ukrainian, QLocale::Ukrainian, u"Українська"},
    {AvailableLanguageEnum::Persian, QLocale::Persian, u"فارسی"},
    {AvailableLanguageEnum::Arabic, QLocale::Arabic, u"العربية"},
    {AvailableLanguageEnum::Burmese, QLocale::Burmese, u"မြန်မာဘာသာ"},
    {AvailableLanguageEnum::Urdu, QLocale::Urdu, u"اُرْدُوْ"},
    {AvailableLanguageEnum::Hindi, QLocale::Hindi, u"हिन्दी"},
};

} // namespace

QLocale::Language localeLanguage(AvailableLanguageEnum language)
{
    for (const LanguageRow &row : kLanguages) {
        if (row.value == language)
            return row.language;
    }
    return QLocale::English;
}

AvailableLanguageEnum fromLocale(const QLocale &locale)
{
    for (const LanguageRow &row : kLanguages) {
        // Only the language counts, not the script or territory: a zh_TW locale gives China_cn
        // just as zh_CN does, and a French one finds no row and ends in English.
        if (row.language == locale.language())
            return row.value;
    }
    return AvailableLanguageEnum::English;
}

QString nativeName(AvailableLanguageEnum language)
{
    for (const LanguageRow &row : kLanguages) {
        if (row.value == language)
            return QString::fromUtf16(row.name);
    }
    return QString::fromUtf16(kLanguages[0].name);
}

} // namespace LanguageSettings

LanguageModel::LanguageModel(QObject *parent) : QAbstractListModel(parent)
{
    // A value added to the enumeration gets a row here by itself, but it is shown as "English"
    // until kLanguages has an entry for it.
    const QMetaEnum languages = QMetaEnum::fromType<LanguageSettings::AvailableLanguageEnum>();
    for (int i = 0; i < languages.keyCount(); ++i) {
        const auto value = static_cast<LanguageSettings::AvailableLanguageEnum>(languages.value(i));
        // The second half is the enumeration's value, which IndexRole returns, and not the row
        // number.
        m_languages.append({LanguageSettings::nativeName(value), languages.value(i)});
    }
}

int LanguageModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_languages.size());
}

QVariant LanguageModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_languages.size())
        return {};
    switch (role) {
    case NameRole:
        return m_languages.at(index.row()).first;
    case IndexRole:
        return m_languages.at(index.row()).second;
    default:
        return {};
    }
}

QHash<int, QByteArray> LanguageModel::roleNames() const
{
    return {{NameRole, "languageName"}, {IndexRole, "languageIndex"}};
}
