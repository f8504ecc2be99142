#pragma once

// The interface languages and the list of them that the language page
// shows: one row per language, in the order of the enumeration, with the
// language's own name.

#include <QAbstractListModel>
#include <QLocale>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVector>

namespace LanguageSettings {
Q_NAMESPACE

enum class AvailableLanguageEnum : int {
    English = 0,
    Russian,
    China_cn,
    Ukrainian,
    Persian,
    Arabic,
    Burmese,
    Urdu,
    Hindi,
};
Q_ENUM_NS(AvailableLanguageEnum)

// The QLocale language of a value.
QLocale::Language localeLanguage(AvailableLanguageEnum language);
// The value of a locale's language; English for a language outside the list.
AvailableLanguageEnum fromLocale(const QLocale &locale);
// The language's name in the language itself.
QString nativeName(AvailableLanguageEnum language);

} // namespace LanguageSettings

class LanguageModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles {
        NameRole = Qt::UserRole + 1,
        IndexRole,
    };

    explicit LanguageModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QVector<QPair<QString, int>> m_languages;
};
