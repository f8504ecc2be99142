#pragma once

// ApiNewsUiController: the news pages' access to the gateway news
// ("ApiNewsController" in QML). fetchNews starts the request and returns at
// once; the reply fills the news model on the GUI thread and ends in
// fetchNewsFinished() (success only) or errorOccurred(code, showError),
// where showError lets a background fetch stay silent. busy is true while a
// fetch runs. Neither pointer is owned; both may be null.

#include "core/errorcodes.h"

#include <QObject>

class NewsController;
class NewsModel;

class ApiNewsUiController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)

public:
    ApiNewsUiController(NewsModel *newsModel, NewsController *newsController, QObject *parent = nullptr);

    bool isBusy() const { return m_running > 0; }

    Q_INVOKABLE void fetchNews(bool showError);

signals:
    void errorOccurred(tessaro::ErrorCode errorCode, bool showError);
    void fetchNewsFinished();
    void busyChanged();

private:
    NewsModel *m_newsModel;
    NewsController *m_newsController;
    int m_running = 0;
};
