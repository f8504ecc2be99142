/*
 * Turns a news request's future into a model update and a signal. A watcher made for each call
 * brings the reply back to this object, and m_running counts the open calls so that overlapping
 * fetches share one busy state.
 */
#include "ui/controllers/apinewsuicontroller.h"

#include "core/logging/logger.h"
#include "gateway/models/newsmodel.h"
#include "gateway/newscontroller.h"

#include <QFutureWatcher>

namespace {
Logger logger(QStringLiteral("ApiNewsUiController"));
} // namespace

using tessaro::ErrorCode;

ApiNewsUiController::ApiNewsUiController(NewsModel *newsModel, NewsController *newsController, QObject *parent)
    : QObject(parent), m_newsModel(newsModel), m_newsController(newsController)
{
}

void ApiNewsUiController::fetchNews(bool showError)
{
    if (!m_newsController) {
        logger.warning() << "NewsController is null, skip fetchNews";
        return;
    }
    // A child of this object: the answer is dropped when the object goes.
    auto *watcher = new QFutureWatcher<NewsController::Result>(this);
    connect(watcher, &QFutureWatcher<NewsController::Result>::finished, this, [this, watcher, showError] {
        watcher->deleteLater();
        --m_running;
        if (m_running == 0)
            emit busyChanged();
        const QFuture<NewsController::Result> future = watcher->future();
        // A cancelled future can finish without a result to read, so that case is reported as
        // InternalError.
        const NewsController::Result result =
            future.resultCount() > 0 ? future.result() : NewsController::Result{ErrorCode::InternalError, {}};
        if (result.first != ErrorCode::NoError) {
            emit errorOccurred(result.first, showError);
            return;
        }
        if (m_newsModel)
            m_newsModel->updateModel(result.second);
        emit fetchNewsFinished();
    });
    // Two overlapping fetches take the count through 1, 2, 1, 0; busyChanged is emitted at the
    // first 1 and at 0.
    if (++m_running == 1)
        emit busyChanged();
    watcher->setFuture(m_newsController->fetchNews());
}
