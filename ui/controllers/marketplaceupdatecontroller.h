#pragma once

// MarketplaceUpdateController: the hook for updates driven by an app store.
// This platform has none; start() does nothing.

#include <QObject>

class MarketplaceUpdateController : public QObject
{
    Q_OBJECT

public:
    explicit MarketplaceUpdateController(QObject *parent = nullptr);

public slots:
    void start();
};
