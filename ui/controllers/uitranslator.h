#pragma once

// Loads the interface translation of a locale from the compiled translation
// files in the resources (":/translations/tessarovpn_<locale>.qm"),
// installs it in the application and retranslates the QML engine, so that
// every visible text follows the language at once. English has no file: it
// and every language without one show the source texts. The texts of a
// right-to-left language read right to left even where they begin with a
// Latin name or a placeholder. GUI thread only.

#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QString>

class QQmlEngine;

class UiTranslator : public QObject
{
    Q_OBJECT

public:
    // The engine is not owned and may be null (no QML to retranslate).
    explicit UiTranslator(QQmlEngine *engine, QObject *parent = nullptr);

    // The resource file that holds a locale's translation; empty when the
    // resources hold none.
    static QString translationFileFor(const QLocale &locale);

    // The file loaded now; empty while the source texts show.
    QString loadedFile() const { return m_loadedFile; }

public slots:
    void updateTranslator(const QLocale &locale);

signals:
    void translationsUpdated();

private:
    class DirectedTranslator;

    QPointer<QQmlEngine> m_engine;
    DirectedTranslator *m_translator;
    QString m_loadedFile;
};
