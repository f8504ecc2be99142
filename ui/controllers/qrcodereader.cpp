/*
 * Registers the reader type with QML and supplies slots that only store the camera rectangle or do
 * nothing.
 */
#include "ui/controllers/qrcodereader.h"

#include <QtQml/qqml.h>

QRCodeReader::QRCodeReader(QObject *parent) : QObject(parent) {}

void QRCodeReader::registerQmlType()
{
    qmlRegisterType<QRCodeReader>("QRCodeReader", 1, 0, "QRCodeReader");
}

void QRCodeReader::startReading() {}

void QRCodeReader::stopReading() {}

void QRCodeReader::setCameraSize(const QRect &value)
{
    m_cameraRect = value;
}
