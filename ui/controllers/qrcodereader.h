#pragma once

// QRCodeReader: the camera reader that the QR reader page embeds (QML type
// "QRCodeReader" 1.0). This platform offers no camera reader: the page's QR
// option is hidden, reading never starts and no code is ever reported.

#include <QObject>
#include <QRect>
#include <QString>

class QRCodeReader : public QObject
{
    Q_OBJECT

public:
    explicit QRCodeReader(QObject *parent = nullptr);

    // Registers the type for QML under "QRCodeReader" 1.0.
    static void registerQmlType();

public slots:
    void startReading();
    void stopReading();
    void setCameraSize(const QRect &value);

signals:
    void codeReaded(const QString &code);

private:
    QRect m_cameraRect;
};
