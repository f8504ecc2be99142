#pragma once

// What an installer knows about one kind of container: the settings of a
// freshly installed container (generateConfig) and how to read the live
// settings back out of a container that runs on a server
// (extractConfigFromContainer). InstallerBase serves the containers that
// need nothing special; one subclass per container family overrides either
// operation. Installers hold no state; the caller makes one per container
// and operation and deletes it when done.

#include "core/catalogue/containerprops.h"
#include "core/configs/containerconfig.h"
#include "core/configs/servercredentials.h"
#include "core/errorcodes.h"

#include <QObject>

class SshSession;

class InstallerBase : public QObject
{
    Q_OBJECT

public:
    explicit InstallerBase(QObject *parent = nullptr);

    // The protocol's default record with the port (and, for the VPN
    // protocols, the transport) set; no client part.
    static tessaro::ContainerConfig defaultContainerConfig(tessaro::DockerContainer container, int port,
                                                           tessaro::TransportProto transportProto);

public slots:
    // The settings of a new installation; the base gives defaultContainerConfig.
    virtual tessaro::ContainerConfig generateConfig(tessaro::DockerContainer container, int port,
                                                    tessaro::TransportProto transportProto);
    // Reads what the running container reveals into config and changes no
    // other field. session may be null. The base reads nothing and returns
    // NoError.
    virtual tessaro::ErrorCode extractConfigFromContainer(tessaro::DockerContainer container,
                                                          const tessaro::ServerCredentials &credentials,
                                                          SshSession *session, tessaro::ContainerConfig &config);
};
