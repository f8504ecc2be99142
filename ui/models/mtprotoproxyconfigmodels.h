#pragma once

// The settings of the two MTProto proxy containers for the Telegram
// messenger (MTProxy and Telemt) while their service pages show and edit
// them: one row whose roles are the record's fields, the fixed vocabulary
// of the pages, new proxy secrets, QR images of links, and the input rules
// of the pages' text fields. Telemt is MTProxy plus four settings of its
// own and a few other defaults.

#include "core/catalogue/containerprops.h"
#include "core/configs/mtprotoproxyconfigs.h"

#include <QAbstractListModel>
#include <QJsonObject>
#include <QVariantList>

class MtProtoProxyConfigModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles {
        PortRole = Qt::UserRole + 1,
        SecretRole,
        TagRole,
        TgLinkRole,
        TmeLinkRole,
        IsEnabledRole,
        PublicHostRole,
        TransportModeRole,
        TlsDomainRole,
        AdditionalSecretsRole,
        WorkersModeRole,
        WorkersRole,
        NatEnabledRole,
        NatInternalIpRole,
        NatExternalIpRole,
        // Telemt only.
        MaskEnabledRole,
        UseMiddleProxyRole,
        TlsEmulationRole,
        UserNameRole,
    };

    // The camouflage domain used when none is set.
    static QString defaultCamouflageDomain();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE QString defaultPort() const;
    Q_INVOKABLE QString defaultWorkers() const;
    Q_INVOKABLE int maxWorkers() const;
    Q_INVOKABLE int mtProxyBotTagHexLength() const;
    Q_INVOKABLE QString transportModeStandard() const;
    Q_INVOKABLE QString transportModeFakeTLS() const;
    Q_INVOKABLE QString workersModeAuto() const;
    Q_INVOKABLE QString workersModeManual() const;
    Q_INVOKABLE QString defaultTlsDomain() const;

    // Loads from the container's JSON object (the containers model's
    // "config" role).
    Q_INVOKABLE void updateModel(const QJsonObject &config);
    // The container object with the edited settings written into it.
    Q_INVOKABLE QJsonObject getConfig();

    Q_INVOKABLE void setPort(const QString &port);
    Q_INVOKABLE void setTag(const QString &tag);
    Q_INVOKABLE void setTransportMode(const QString &mode);
    Q_INVOKABLE void setWorkersMode(const QString &mode);
    Q_INVOKABLE void setWorkers(const QString &workers);
    Q_INVOKABLE void setNatEnabled(bool enabled);
    Q_INVOKABLE void setSecret(const QString &secret);
    Q_INVOKABLE bool validateAndSetSecret(const QString &rawSecret);
    Q_INVOKABLE void setPublicHost(const QString &host);
    Q_INVOKABLE void setTlsDomain(const QString &domain);
    Q_INVOKABLE void setNatInternalIp(const QString &ip);
    Q_INVOKABLE void setNatExternalIp(const QString &ip);
    Q_INVOKABLE void setEnabled(bool enabled);
    Q_INVOKABLE QString getTransportMode() const;
    Q_INVOKABLE QString getTlsDomain() const;
    Q_INVOKABLE QString getPublicHost() const;

    Q_INVOKABLE void generateSecret();
    Q_INVOKABLE void addAdditionalSecret();
    Q_INVOKABLE void removeAdditionalSecret(int idx);
    Q_INVOKABLE QVariantList additionalSecretsList() const;
    // One QR code of the text as an SVG data URL; empty for an empty text.
    Q_INVOKABLE QString generateQrCode(const QString &text) const;

    Q_INVOKABLE bool isValidPublicHost(const QString &host) const;
    Q_INVOKABLE bool isPublicHostInputAllowed(const QString &text) const;
    Q_INVOKABLE bool isPublicHostTypingIncomplete(const QString &text) const;
    Q_INVOKABLE QString sanitizePublicHostFieldText(const QString &input) const;
    Q_INVOKABLE bool isValidMtProxyTag(const QString &tag) const;
    Q_INVOKABLE bool isMtProxyTagTypingIncomplete(const QString &text) const;
    Q_INVOKABLE QString sanitizeMtProxyTagFieldText(const QString &input) const;
    Q_INVOKABLE bool isValidFakeTlsDomain(const QString &domain) const;
    Q_INVOKABLE bool isFakeTlsDomainInputAllowed(const QString &text) const;
    Q_INVOKABLE bool isFakeTlsDomainTypingIncomplete(const QString &text) const;
    Q_INVOKABLE QString normalizeFakeTlsDomainInput(const QString &input) const;
    Q_INVOKABLE QString sanitizeFakeTlsDomainFieldText(const QString &input) const;
    Q_INVOKABLE QString sanitizePortFieldText(const QString &input) const;
    Q_INVOKABLE QString sanitizeOptionalIpv4FieldText(const QString &input) const;
    Q_INVOKABLE bool isValidOptionalIpv4(const QString &ip) const;

protected:
    MtProtoProxyConfigModel(bool isTelemt, QObject *parent);

    // Fills the defaults of empty fields.
    void fillDefaults();
    void setRecord(tessaro::DockerContainer container, const tessaro::TelemtProtocolConfig &record);

    // The fields; the Telemt-only ones are unused by MTProxy.
    tessaro::TelemtProtocolConfig m_record;

private:
    bool setRole(int role, const QVariant &value);
    QString sectionKey() const;

    const bool m_isTelemt;
    tessaro::DockerContainer m_container = tessaro::ContainerEnumNS::None;
    QJsonObject m_config;
};

class MtProxyConfigModel : public MtProtoProxyConfigModel
{
    Q_OBJECT

public:
    explicit MtProxyConfigModel(QObject *parent = nullptr);

    using MtProtoProxyConfigModel::updateModel;

public slots:
    void updateModel(tessaro::DockerContainer container, const tessaro::MtProxyProtocolConfig &protocolConfig);
    tessaro::MtProxyProtocolConfig getProtocolConfig() const;
};

class TelemtConfigModel : public MtProtoProxyConfigModel
{
    Q_OBJECT

public:
    explicit TelemtConfigModel(QObject *parent = nullptr);

    using MtProtoProxyConfigModel::updateModel;

    Q_INVOKABLE void setMaskEnabled(bool enabled);
    Q_INVOKABLE void setUseMiddleProxy(bool enabled);
    Q_INVOKABLE void setTlsEmulation(bool enabled);
    Q_INVOKABLE void setUserName(const QString &userName);

public slots:
    void updateModel(tessaro::DockerContainer container, const tessaro::TelemtProtocolConfig &protocolConfig);
    tessaro::TelemtProtocolConfig getProtocolConfig() const;
};
