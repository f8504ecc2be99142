#pragma once

// The stand-in's IpcInterface: records every call and answers it with the
// scripted or default reply. It touches no route, resolver, firewall or
// device. createPrivilegedProcess hosts a new StandInProcess on its own local
// socket.

#include "platform/service_standin/responder.h"

#include "rep_ipcinterface_source.h"

#include <QMap>
#include <QProcess>


namespace tessaro::standin {

class CheckedHost;
class StandInProcess;

class StandInService : public IpcInterfaceSource
{
    Q_OBJECT

public:
    explicit StandInService(Responder *responder, QObject *parent = nullptr);
    ~StandInService() override;

public slots:
    int createPrivilegedProcess() override;
    int routeAddList(const QString &gw, const QStringList &ips) override;
    bool clearSavedRoutes() override;
    bool routeDeleteList(const QString &gw, const QStringList &ip) override;
    bool flushDns() override;
    void resetIpStack() override;
    bool checkAndInstallDriver() override;
    QStringList getTapList() override;
    void cleanUp() override;
    void setLogsEnabled(bool enabled) override;
    void clearLogs() override;
    bool createTun(const QString &dev, const QString &subnet) override;
    bool deleteTun(const QString &dev) override;
    bool StartRoutingIpv6() override;
    bool StopRoutingIpv6() override;
    bool disableKillSwitch() override;
    bool disableAllTraffic() override;
    bool refreshKillSwitch(bool enabled) override;
    bool addKillSwitchAllowedRange(const QStringList &ranges) override;
    bool resetKillSwitchAllowedRange(const QStringList &ranges) override;
    bool enablePeerTraffic(const QJsonObject &configStr) override;
    bool enableKillSwitch(const QJsonObject &excludeAddr, int vpnAdapterIndex) override;
    bool updateResolvers(const QString &ifname, const QList<QHostAddress> &resolvers) override;
    bool restoreResolvers() override;
    bool xrayStart(const QString &config) override;
    bool xrayStop() override;
    bool startNetworkCheck(const QString &serverIpv4Gateway, const QString &deviceIpv4Address) override;
    bool stopNetworkCheck() override;

private:
    QJsonValue call(const QString &slot, const QJsonArray &args = {},
                    const QJsonValue &defaultReply = QJsonValue(QJsonValue::Undefined));
    bool boolCall(const QString &slot, const QJsonArray &args = {});
    // Hosts a new privileged process and returns its number, or -1.
    int hostProcess();
    // Runs the configured Xray core with the configuration text (a core
    // already running is stopped first); false when it does not stay up.
    bool startXrayCore(const QString &config);
    void stopXrayCore();

    Responder *m_responder;
    int m_nextProcessNumber;
    struct HostedProcess
    {
        CheckedHost *host;
        StandInProcess *process;
    };
    QMap<int, HostedProcess> m_processes;
    QProcess *m_xrayCore = nullptr;
    QString m_xrayConfigFile;
};

} // namespace tessaro::standin
