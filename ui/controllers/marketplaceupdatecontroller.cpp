/*
 * Supplies empty bodies, so that calling start has no effect.
 */
#include "ui/controllers/marketplaceupdatecontroller.h"

MarketplaceUpdateController::MarketplaceUpdateController(QObject *parent) : QObject(parent) {}

void MarketplaceUpdateController::start() {}
