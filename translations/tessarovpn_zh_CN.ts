<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AllowedDnsUiController</name>
    <message>
        <source>The address does not look like a valid IP address</source>
        <translation>该地址看起来不是有效的 IP 地址</translation>
    </message>
    <message>
        <source>DNS server already exists: %1</source>
        <translation>DNS 服务器已存在：%1</translation>
    </message>
    <message>
        <source>New DNS server added: %1</source>
        <translation>已添加 DNS 服务器：%1</translation>
    </message>
    <message>
        <source>DNS server removed: %1</source>
        <translation>已移除 DNS 服务器：%1</translation>
    </message>
    <message>
        <source>The file is larger than 1 MiB: %1</source>
        <translation>文件大于 1 MiB：%1</translation>
    </message>
    <message>
        <source>Can&apos;t open file: %1</source>
        <translation>无法打开文件：%1</translation>
    </message>
    <message>
        <source>Failed to parse JSON data from file: %1</source>
        <translation>无法解析文件中的 JSON 数据：%1</translation>
    </message>
    <message>
        <source>The JSON data is not an array in file: %1</source>
        <translation>文件中的 JSON 数据不是数组：%1</translation>
    </message>
    <message>
        <source>Can&apos;t save the DNS server list</source>
        <translation>无法保存 DNS 服务器列表</translation>
    </message>
    <message>
        <source>Import completed</source>
        <translation>导入完成</translation>
    </message>
</context>
<context>
    <name>ApiAccountInfoModel</name>
    <message>
        <source>Inactive</source>
        <translation>未激活</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>已激活</translation>
    </message>
    <message>
        <source>%1 out of %2</source>
        <translation>%1 / %2</translation>
    </message>
</context>
<context>
    <name>ApiServicesModel</name>
    <message>
        <source>&lt;p&gt;&lt;a style=&quot;color: #EB5757;&quot;&gt;Not available in your region. If a protected connection is on, turn it off, return to the previous screen, and try again.&lt;/a&gt;</source>
        <translation>&lt;p&gt;&lt;a style=&quot;color: #EB5757;&quot;&gt;在您所在的地区不可用。如果安全连接已开启，请将其关闭，返回上一页面后重试。&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>AppSplitTunnelingUiController</name>
    <message>
        <source>The application has already been added</source>
        <translation>该应用已添加</translation>
    </message>
    <message>
        <source>Application added: %1</source>
        <translation>已添加应用：%1</translation>
    </message>
    <message>
        <source>The selected applications have been added</source>
        <translation>所选应用已添加</translation>
    </message>
    <message>
        <source>Application removed: %1</source>
        <translation>已移除应用：%1</translation>
    </message>
    <message>
        <source>No applications were selected</source>
        <translation>未选择任何应用</translation>
    </message>
</context>
<context>
    <name>BackupRestore</name>
    <message>
        <source>Cannot restore backup settings during active connection</source>
        <translation>连接处于活动状态时无法从备份恢复设置</translation>
    </message>
    <message>
        <source>Open backup file</source>
        <translation>打开备份文件</translation>
    </message>
    <message>
        <source>Backup files (*.backup)</source>
        <translation>备份文件 (*.backup)</translation>
    </message>
</context>
<context>
    <name>CaptchaDialog</name>
    <message>
        <source>Enter the digits from the image to continue</source>
        <translation>请输入图片中的数字以继续</translation>
    </message>
    <message>
        <source>New image</source>
        <translation>换一张</translation>
    </message>
    <message>
        <source>Digits from the image</source>
        <translation>图片中的数字</translation>
    </message>
    <message>
        <source>_ _ _ _ _ _</source>
        <translation>_ _ _ _ _ _</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>ChangelogDrawer</name>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>跳过</translation>
    </message>
</context>
<context>
    <name>ClientInfoDrawer</name>
    <message>
        <source>Creation date: %1</source>
        <translation>创建日期：%1</translation>
    </message>
    <message>
        <source>Latest handshake: %1</source>
        <translation>最近握手：%1</translation>
    </message>
    <message>
        <source>Data received: %1</source>
        <translation>已接收数据：%1</translation>
    </message>
    <message>
        <source>Data sent: %1</source>
        <translation>已发送数据：%1</translation>
    </message>
    <message>
        <source>Allowed IPs: %1</source>
        <translation>允许的 IP：%1</translation>
    </message>
    <message>
        <source>Client name cannot be empty</source>
        <translation>客户端名称不能为空</translation>
    </message>
    <message>
        <source>Client name</source>
        <translation>客户端名称</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>重命名</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Revoke</source>
        <translation>吊销</translation>
    </message>
</context>
<context>
    <name>ConnectionUiController</name>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Preparing...</source>
        <translation>正在准备...</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>正在连接...</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>已连接</translation>
    </message>
    <message>
        <source>Disconnecting...</source>
        <translation>正在断开...</translation>
    </message>
    <message>
        <source>Reconnecting...</source>
        <translation>正在重新连接...</translation>
    </message>
</context>
<context>
    <name>CopyFieldType</name>
    <message>
        <source>Copied</source>
        <translation>已复制</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>显示</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>隐藏</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
</context>
<context>
    <name>FileChooserDialog</name>
    <message>
        <source>Up one folder</source>
        <translation>上一级文件夹</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>文件夹</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>No files of this kind in this folder</source>
        <translation>此文件夹中没有这类文件</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>文件名</translation>
    </message>
    <message>
        <source>A file of this name is there already: saving replaces it</source>
        <translation>已有同名文件：保存将替换它</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>A file of this name is there already. Saving replaces what it holds.</source>
        <translation>已有同名文件。保存将替换其内容。</translation>
    </message>
    <message>
        <source>Replace &quot;%1&quot;?</source>
        <translation>替换“%1”？</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>替换</translation>
    </message>
</context>
<context>
    <name>HeaderType</name>
    <message>
        <source>Back</source>
        <translation>返回</translation>
    </message>
</context>
<context>
    <name>ImportController</name>
    <message>
        <source>Removed from the imported configuration, because it would open ports, files or local sockets on this computer:</source>
        <translation>已从导入的配置中移除，因为它们会在这台计算机上打开端口、文件或本地套接字：</translation>
    </message>
    <message>
        <source>This configuration contains OpenVPN settings. Such configurations can contain malicious scripts, so add it only if you fully trust its provider. </source>
        <translation>此配置包含 OpenVPN 设置。此类配置可能包含恶意脚本，请仅在完全信任其提供者时添加。 </translation>
    </message>
    <message>
        <source>In the imported configuration, potentially dangerous lines were found:</source>
        <translation>在导入的配置中发现了可能有危险的行：</translation>
    </message>
    <message>
        <source>Lines not known to be harmless in a client configuration are left out when connecting:</source>
        <translation>未确认在客户端配置中无害的行，在连接时不使用：</translation>
    </message>
    <message>
        <source>Removed from the imported configuration, because it would reach services on this computer:</source>
        <translation>已从导入的配置中移除，因为它们会访问这台计算机上的服务：</translation>
    </message>
    <message>
        <source>Removed from the imported configuration, because it would run programs or set the environment of the core:</source>
        <translation>已从导入的配置中移除，因为它们会运行程序或设置内核的环境变量：</translation>
    </message>
    <message>
        <source>Removed from the imported configuration, because it would download files to this computer:</source>
        <translation>已从导入的配置中移除，因为它们会向这台计算机下载文件：</translation>
    </message>
    <message>
        <source>Removed from the imported configuration, because it would change the network settings of this computer:</source>
        <translation>已从导入的配置中移除，因为它们会更改这台计算机的网络设置：</translation>
    </message>
    <message>
        <source>Removed from the imported configuration, because this client does not know it or it repeats another member:</source>
        <translation>已从导入的配置中移除，因为本客户端不认识它们，或它们与其他成员重复：</translation>
    </message>
    <message>
        <source>This configuration cannot be added: this client removes parts of it that other parts send traffic through, so traffic would go elsewhere than the configuration says:</source>
        <translation>无法添加此配置：本客户端会移除其中被其他部分用来转发流量的部分，流量将不再按配置所写的方式走：</translation>
    </message>
</context>
<context>
    <name>InstallUiController</name>
    <message>
        <source>Added to the application: %1.</source>
        <translation>已添加到应用程序：%1。</translation>
    </message>
    <message>
        <source>Could not be added: %1. %2</source>
        <translation>无法添加：%1。%2</translation>
    </message>
    <message>
        <source>Another operation is running on the server &apos;%1&apos;. Wait until it has finished.</source>
        <translation>服务器“%1”上正在执行其他操作，请等待其完成。</translation>
    </message>
    <message>
        <source>The connection to the server is being checked. Wait until it has finished.</source>
        <translation>正在检查与服务器的连接，请等待其完成。</translation>
    </message>
    <message>
        <source>%1 installed successfully. </source>
        <translation>%1 安装成功。 </translation>
    </message>
    <message>
        <source>%1 is already installed on the server. </source>
        <translation>服务器上已安装 %1。 </translation>
    </message>
    <message>
        <source>
Added containers that were already installed on the server</source>
        <translation>
已添加服务器上已安装的容器</translation>
    </message>
    <message>
        <source>
Already installed containers were found on the server. All installed containers have been added to the application</source>
        <translation>
在服务器上发现已安装的容器，所有已安装的容器均已添加到应用中</translation>
    </message>
    <message>
        <source>Server added successfully</source>
        <translation>服务器添加成功</translation>
    </message>
    <message>
        <source>Settings updated successfully</source>
        <translation>设置更新成功</translation>
    </message>
    <message>
        <source>Server &apos;%1&apos; was removed</source>
        <translation>服务器“%1”已移除</translation>
    </message>
    <message>
        <source>Disconnect from the server &apos;%1&apos; before rebooting it.</source>
        <translation>重启服务器“%1”之前，请先断开与其的连接。</translation>
    </message>
    <message>
        <source>Server &apos;%1&apos; was rebooted</source>
        <translation>服务器“%1”已重启</translation>
    </message>
    <message>
        <source>All containers from server &apos;%1&apos; have been removed</source>
        <translation>服务器“%1”上的所有容器均已移除</translation>
    </message>
    <message>
        <source>%1 has been removed from the server &apos;%2&apos;</source>
        <translation>已从服务器“%2”移除 %1</translation>
    </message>
    <message>
        <source>%1 cached profile cleared</source>
        <translation>已清除 %1 的缓存配置</translation>
    </message>
    <message>
        <source>The SFTP drive on %1 was disconnected</source>
        <translation>位于 %1 的 SFTP 驱动器已断开连接</translation>
    </message>
</context>
<context>
    <name>IpSplitTunnelingController</name>
    <message>
        <source>Failed to parse JSON data: %1</source>
        <translation>无法解析 JSON 数据：%1</translation>
    </message>
    <message>
        <source>The JSON data is not an array</source>
        <translation>JSON 数据不是数组</translation>
    </message>
</context>
<context>
    <name>IpSplitTunnelingUiController</name>
    <message>
        <source>Enter a valid IP address or domain name</source>
        <translation>请输入有效的 IP 地址或域名</translation>
    </message>
    <message>
        <source>New site added: %1</source>
        <translation>已添加网站：%1</translation>
    </message>
    <message>
        <source>Site removed: %1</source>
        <translation>已移除网站：%1</translation>
    </message>
    <message>
        <source>Site list cleared!</source>
        <translation>网站列表已清空！</translation>
    </message>
    <message>
        <source>The file is larger than 1 MiB: %1</source>
        <translation>文件大于 1 MiB：%1</translation>
    </message>
    <message>
        <source>Can&apos;t open file: %1</source>
        <translation>无法打开文件：%1</translation>
    </message>
    <message>
        <source>Import completed</source>
        <translation>导入完成</translation>
    </message>
</context>
<context>
    <name>LogsExport</name>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Logs files (*.log)</source>
        <translation>日志文件 (*.log)</translation>
    </message>
</context>
<context>
    <name>MtProtoProxySettingsForm</name>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Not deployed</source>
        <translation>未部署</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>运行中</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>已停止</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>正在检查...</translation>
    </message>
    <message>
        <source>The port is reachable</source>
        <translation>端口可访问</translation>
    </message>
    <message>
        <source>The port is not reachable</source>
        <translation>端口不可访问</translation>
    </message>
    <message>
        <source>Telegram is reachable from the server</source>
        <translation>服务器可以访问 Telegram</translation>
    </message>
    <message>
        <source>Telegram is not reachable from the server</source>
        <translation>服务器无法访问 Telegram</translation>
    </message>
    <message>
        <source>Clients connected: %1</source>
        <translation>已连接客户端：%1</translation>
    </message>
    <message>
        <source>Last configuration refresh: %1</source>
        <translation>上次配置刷新：%1</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>No internet access: the settings are locked until the connection is back.</source>
        <translation>无法访问互联网：网络恢复前设置已锁定。</translation>
    </message>
    <message>
        <source>The port must be in the range of 1 to 65535</source>
        <translation>端口必须在 1 到 65535 之间</translation>
    </message>
    <message>
        <source>Enter a valid public host name or IP address</source>
        <translation>请输入有效的公网主机名或 IP 地址</translation>
    </message>
    <message>
        <source>Enter a valid domain name for fake TLS</source>
        <translation>请输入有效的伪装 TLS 域名</translation>
    </message>
    <message>
        <source>The tag must be %1 hexadecimal digits</source>
        <translation>标签必须为 %1 位十六进制数字</translation>
    </message>
    <message>
        <source>Enter a valid IPv4 address</source>
        <translation>请输入有效的 IPv4 地址</translation>
    </message>
    <message>
        <source>Proxy enabled</source>
        <translation>代理已启用</translation>
    </message>
    <message>
        <source>Updating</source>
        <translation>正在更新</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>Public host</source>
        <translation>公网主机</translation>
    </message>
    <message>
        <source>Transport mode</source>
        <translation>传输模式</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>标准</translation>
    </message>
    <message>
        <source>Fake TLS</source>
        <translation>伪装 TLS</translation>
    </message>
    <message>
        <source>Fake TLS domain</source>
        <translation>伪装 TLS 域名</translation>
    </message>
    <message>
        <source>Workers</source>
        <translation>工作进程</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>手动</translation>
    </message>
    <message>
        <source>Number of workers (1–%1)</source>
        <translation>工作进程数（1–%1）</translation>
    </message>
    <message>
        <source>For a server behind NAT: its internal and external addresses</source>
        <translation>适用于 NAT 后的服务器：填写其内网和外网地址</translation>
    </message>
    <message>
        <source>NAT</source>
        <translation>NAT</translation>
    </message>
    <message>
        <source>Internal IP address</source>
        <translation>内网 IP 地址</translation>
    </message>
    <message>
        <source>External IP address</source>
        <translation>外网 IP 地址</translation>
    </message>
    <message>
        <source>Advertising tag</source>
        <translation>推广标签</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>用户名</translation>
    </message>
    <message>
        <source>Mask unknown clients as the camouflage site</source>
        <translation>向未知客户端显示伪装网站</translation>
    </message>
    <message>
        <source>Use Telegram middle proxies</source>
        <translation>使用 Telegram 中间代理</translation>
    </message>
    <message>
        <source>TLS emulation</source>
        <translation>TLS 模拟</translation>
    </message>
    <message>
        <source>Secrets</source>
        <translation>密钥</translation>
    </message>
    <message>
        <source>Secret</source>
        <translation>密钥</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>已复制</translation>
    </message>
    <message>
        <source>Generate a new secret</source>
        <translation>生成新密钥</translation>
    </message>
    <message>
        <source>Additional secret %1</source>
        <translation>附加密钥 %1</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Add a secret</source>
        <translation>添加密钥</translation>
    </message>
    <message>
        <source>Sharing</source>
        <translation>分享</translation>
    </message>
    <message>
        <source>Copy the link</source>
        <translation>复制链接</translation>
    </message>
    <message>
        <source>Diagnostics</source>
        <translation>诊断</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>NotificationHandler</name>
    <message>
        <source>Halvorine</source>
        <translation>Halvorine</translation>
    </message>
    <message>
        <source>Protected connection established</source>
        <translation>安全连接已建立</translation>
    </message>
    <message>
        <source>Protected connection ended</source>
        <translation>安全连接已断开</translation>
    </message>
</context>
<context>
    <name>PageDeinstalling</name>
    <message>
        <source>Removing services from %1</source>
        <translation>正在从 %1 移除服务</translation>
    </message>
    <message>
        <source>Usually it takes no more than 5 minutes</source>
        <translation>通常不超过 5 分钟</translation>
    </message>
</context>
<context>
    <name>PageDevMenu</name>
    <message>
        <source>Dev menu</source>
        <translation>开发者菜单</translation>
    </message>
    <message>
        <source>Gateway endpoint</source>
        <translation>网关地址</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Settings saved</source>
        <translation>设置已保存</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Dev gateway environment</source>
        <translation>开发网关环境</translation>
    </message>
</context>
<context>
    <name>PageHome</name>
    <message>
        <source>Unable change server while there is an active connection</source>
        <translation>存在活动连接时无法更换服务器</translation>
    </message>
    <message>
        <source>Unable to disconnect during configuration preparation</source>
        <translation>准备配置期间无法断开连接</translation>
    </message>
    <message>
        <source>Logging enabled</source>
        <translation>日志已启用</translation>
    </message>
    <message>
        <source>Dev gateway enabled</source>
        <translation>开发网关已启用</translation>
    </message>
    <message>
        <source>Split tunneling enabled</source>
        <translation>分流已启用</translation>
    </message>
    <message>
        <source>Split tunneling disabled</source>
        <translation>分流已禁用</translation>
    </message>
    <message>
        <source>Server settings</source>
        <translation>服务器设置</translation>
    </message>
    <message>
        <source>Subscription expired. Please renew</source>
        <translation>订阅已过期，请续订</translation>
    </message>
    <message>
        <source>Subscription expiring soon</source>
        <translation>订阅即将到期</translation>
    </message>
    <message>
        <source>Unable change protocol while there is an active connection</source>
        <translation>存在活动连接时无法更换协议</translation>
    </message>
    <message>
        <source>Unable change protocol while trying to make an active connection</source>
        <translation>正在建立连接时无法更换协议</translation>
    </message>
    <message>
        <source>Cannot change protocol during active connection</source>
        <translation>连接处于活动状态时无法更换协议</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>协议</translation>
    </message>
</context>
<context>
    <name>PageProtocolOpenVpnSettings</name>
    <message>
        <source>OpenVPN settings</source>
        <translation>OpenVPN 设置</translation>
    </message>
    <message>
        <source>VPN address subnet</source>
        <translation>VPN 地址子网</translation>
    </message>
    <message>
        <source>Network protocol</source>
        <translation>网络协议</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>Auto-negotiate encryption</source>
        <translation>自动协商加密</translation>
    </message>
    <message>
        <source>Hash</source>
        <translation>哈希</translation>
    </message>
    <message>
        <source>Cipher</source>
        <translation>加密算法</translation>
    </message>
    <message>
        <source>TLS auth</source>
        <translation>TLS 认证</translation>
    </message>
    <message>
        <source>Block DNS requests outside of VPN</source>
        <translation>阻止 VPN 之外的 DNS 请求</translation>
    </message>
    <message>
        <source>Additional client configuration commands</source>
        <translation>附加客户端配置命令</translation>
    </message>
    <message>
        <source>Additional server configuration commands</source>
        <translation>附加服务器配置命令</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>PageProtocolRaw</name>
    <message>
        <source>Show connection options</source>
        <translation>显示连接参数</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
</context>
<context>
    <name>PageProtocolTwgClientSettings</name>
    <message>
        <source>TessaroWG settings</source>
        <translation>TessaroWG 设置</translation>
    </message>
    <message>
        <source>MTU</source>
        <translation>MTU</translation>
    </message>
    <message>
        <source>I1 - Special junk packet 1</source>
        <translation>I1 - 特殊垃圾包 1</translation>
    </message>
    <message>
        <source>I2 - Special junk packet 2</source>
        <translation>I2 - 特殊垃圾包 2</translation>
    </message>
    <message>
        <source>I3 - Special junk packet 3</source>
        <translation>I3 - 特殊垃圾包 3</translation>
    </message>
    <message>
        <source>I4 - Special junk packet 4</source>
        <translation>I4 - 特殊垃圾包 4</translation>
    </message>
    <message>
        <source>I5 - Special junk packet 5</source>
        <translation>I5 - 特殊垃圾包 5</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>PageProtocolTwgSettings</name>
    <message>
        <source>TessaroWG settings</source>
        <translation>TessaroWG 设置</translation>
    </message>
    <message>
        <source>The values of the H1-H4 fields must be unique</source>
        <translation>H1-H4 字段的值必须互不相同</translation>
    </message>
    <message>
        <source>The values of the S1-S4 fields must not make two packets of the same size</source>
        <translation>S1-S4 字段的值不能使两个数据包大小相同</translation>
    </message>
    <message>
        <source>Fill in every field with a valid value</source>
        <translation>请为每个字段填写有效值</translation>
    </message>
    <message>
        <source>VPN address subnet</source>
        <translation>VPN 地址子网</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>Jc - Junk packet count</source>
        <translation>Jc - 垃圾包数量</translation>
    </message>
    <message>
        <source>Jmin - Junk packet minimum size</source>
        <translation>Jmin - 垃圾包最小大小</translation>
    </message>
    <message>
        <source>Jmax - Junk packet maximum size</source>
        <translation>Jmax - 垃圾包最大大小</translation>
    </message>
    <message>
        <source>S1 - Init packet junk size</source>
        <translation>S1 - 初始化包垃圾数据大小</translation>
    </message>
    <message>
        <source>S2 - Response packet junk size</source>
        <translation>S2 - 响应包垃圾数据大小</translation>
    </message>
    <message>
        <source>S3 - Cookie reply packet junk size</source>
        <translation>S3 - Cookie 回复包垃圾数据大小</translation>
    </message>
    <message>
        <source>S4 - Transport packet junk size</source>
        <translation>S4 - 传输包垃圾数据大小</translation>
    </message>
    <message>
        <source>H1 - Init packet magic header</source>
        <translation>H1 - 初始化包魔术头</translation>
    </message>
    <message>
        <source>H2 - Response packet magic header</source>
        <translation>H2 - 响应包魔术头</translation>
    </message>
    <message>
        <source>H3 - Underload packet magic header</source>
        <translation>H3 - 欠载包魔术头</translation>
    </message>
    <message>
        <source>H4 - Transport packet magic header</source>
        <translation>H4 - 传输包魔术头</translation>
    </message>
    <message>
        <source>I1 - Special junk packet 1</source>
        <translation>I1 - 特殊垃圾包 1</translation>
    </message>
    <message>
        <source>I2 - Special junk packet 2</source>
        <translation>I2 - 特殊垃圾包 2</translation>
    </message>
    <message>
        <source>I3 - Special junk packet 3</source>
        <translation>I3 - 特殊垃圾包 3</translation>
    </message>
    <message>
        <source>I4 - Special junk packet 4</source>
        <translation>I4 - 特殊垃圾包 4</translation>
    </message>
    <message>
        <source>I5 - Special junk packet 5</source>
        <translation>I5 - 特殊垃圾包 5</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>PageProtocolWireGuardClientSettings</name>
    <message>
        <source>WireGuard settings</source>
        <translation>WireGuard 设置</translation>
    </message>
    <message>
        <source>MTU</source>
        <translation>MTU</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>PageProtocolWireGuardSettings</name>
    <message>
        <source>WireGuard settings</source>
        <translation>WireGuard 设置</translation>
    </message>
    <message>
        <source>VPN address subnet</source>
        <translation>VPN 地址子网</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>PageProtocolXrayFlowSettings</name>
    <message>
        <source>Flow</source>
        <translation>Flow</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
</context>
<context>
    <name>PageProtocolXraySecuritySettings</name>
    <message>
        <source>Security</source>
        <translation>安全</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>ALPN</source>
        <translation>ALPN</translation>
    </message>
    <message>
        <source>Fingerprint</source>
        <translation>指纹</translation>
    </message>
    <message>
        <source>Server Name (SNI)</source>
        <translation>服务器名称（SNI）</translation>
    </message>
</context>
<context>
    <name>PageProtocolXraySettings</name>
    <message>
        <source>XRay settings</source>
        <translation>XRay 设置</translation>
    </message>
    <message>
        <source>You have read-only access to this server. XRay settings cannot be edited.</source>
        <translation>您对此服务器只有只读权限，无法编辑 XRay 设置。</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>1–65535</source>
        <translation>1–65535</translation>
    </message>
    <message>
        <source>Transport</source>
        <translation>传输</translation>
    </message>
    <message>
        <source>Security</source>
        <translation>安全</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Flow</source>
        <translation>Flow</translation>
    </message>
    <message>
        <source>Saved settings</source>
        <translation>已保存的设置</translation>
    </message>
    <message>
        <source>Keep these settings on this device and apply them again later</source>
        <translation>将这些设置保存在此设备上，以便稍后再次应用</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Reset settings</source>
        <translation>重置设置</translation>
    </message>
    <message>
        <source>Settings were reset to defaults. Tap Save to apply them on the server.</source>
        <translation>设置已恢复为默认值。点击“保存”以将其应用到服务器。</translation>
    </message>
</context>
<context>
    <name>PageProtocolXraySnapshots</name>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>JSON files (*.json)</source>
        <translation>JSON 文件 (*.json)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Configuration imported successfully</source>
        <translation>配置导入成功</translation>
    </message>
    <message>
        <source>Failed to import configuration</source>
        <translation>导入配置失败</translation>
    </message>
    <message>
        <source>Copies of the settings kept on this device. Apply one, then save the settings to put it on the server.</source>
        <translation>保存在此设备上的设置副本。应用其中一份，然后保存设置即可将其写入服务器。</translation>
    </message>
    <message>
        <source>Saved settings</source>
        <translation>已保存的设置</translation>
    </message>
    <message>
        <source>Save current settings</source>
        <translation>保存当前设置</translation>
    </message>
    <message>
        <source>Settings saved</source>
        <translation>设置已保存</translation>
    </message>
    <message>
        <source>Import from file</source>
        <translation>从文件导入</translation>
    </message>
    <message>
        <source>No saved settings yet</source>
        <translation>暂无已保存的设置</translation>
    </message>
    <message>
        <source>Settings applied. Tap Save on the XRay settings page to apply them on the server.</source>
        <translation>设置已应用。在 XRay 设置页面点击“保存”以将其应用到服务器。</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
</context>
<context>
    <name>PageProtocolXrayTransportSettings</name>
    <message>
        <source>Transport</source>
        <translation>传输</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>主机</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>路径</translation>
    </message>
    <message>
        <source>Headers template</source>
        <translation>请求头模板</translation>
    </message>
    <message>
        <source>Uplink HTTP method</source>
        <translation>上行 HTTP 方法</translation>
    </message>
    <message>
        <source>Disable gRPC header</source>
        <translation>禁用 gRPC 头</translation>
    </message>
    <message>
        <source>Disable SSE header</source>
        <translation>禁用 SSE 头</translation>
    </message>
    <message>
        <source>Session placement</source>
        <translation>会话位置</translation>
    </message>
    <message>
        <source>Session key</source>
        <translation>会话键</translation>
    </message>
    <message>
        <source>Sequence placement</source>
        <translation>序列位置</translation>
    </message>
    <message>
        <source>Sequence key</source>
        <translation>序列键</translation>
    </message>
    <message>
        <source>Uplink data placement</source>
        <translation>上行数据位置</translation>
    </message>
    <message>
        <source>Uplink data key</source>
        <translation>上行数据键</translation>
    </message>
    <message>
        <source>Uplink chunk size</source>
        <translation>上行分块大小</translation>
    </message>
    <message>
        <source>scMaxBufferedPosts</source>
        <translation>scMaxBufferedPosts</translation>
    </message>
    <message>
        <source>scMaxEachPostBytes, minimum</source>
        <translation>scMaxEachPostBytes，最小值</translation>
    </message>
    <message>
        <source>scMaxEachPostBytes, maximum</source>
        <translation>scMaxEachPostBytes，最大值</translation>
    </message>
    <message>
        <source>scMinPostsIntervalMs, minimum</source>
        <translation>scMinPostsIntervalMs，最小值</translation>
    </message>
    <message>
        <source>scMinPostsIntervalMs, maximum</source>
        <translation>scMinPostsIntervalMs，最大值</translation>
    </message>
    <message>
        <source>scStreamUpServerSecs, minimum</source>
        <translation>scStreamUpServerSecs，最小值</translation>
    </message>
    <message>
        <source>scStreamUpServerSecs, maximum</source>
        <translation>scStreamUpServerSecs，最大值</translation>
    </message>
    <message>
        <source>Multiplexing (xmux)</source>
        <translation>多路复用（xmux）</translation>
    </message>
    <message>
        <source>On</source>
        <translation>开</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>关</translation>
    </message>
    <message>
        <source>Padding (xPadding)</source>
        <translation>填充（xPadding）</translation>
    </message>
    <message>
        <source>Obfuscation on</source>
        <translation>混淆已开启</translation>
    </message>
    <message>
        <source>Obfuscation off</source>
        <translation>混淆已关闭</translation>
    </message>
    <message>
        <source>TTI</source>
        <translation>TTI</translation>
    </message>
    <message>
        <source>Range 10–100, default %1 ms</source>
        <translation>范围 10–100，默认 %1 ms</translation>
    </message>
    <message>
        <source>Uplink capacity</source>
        <translation>上行容量</translation>
    </message>
    <message>
        <source>≥ 0, default %1 MB/s</source>
        <translation>≥ 0，默认 %1 MB/s</translation>
    </message>
    <message>
        <source>Downlink capacity</source>
        <translation>下行容量</translation>
    </message>
    <message>
        <source>Read buffer size</source>
        <translation>读缓冲区大小</translation>
    </message>
    <message>
        <source>≥ 1, default %1 MB</source>
        <translation>≥ 1，默认 %1 MB</translation>
    </message>
    <message>
        <source>Write buffer size</source>
        <translation>写缓冲区大小</translation>
    </message>
    <message>
        <source>Congestion control</source>
        <translation>拥塞控制</translation>
    </message>
</context>
<context>
    <name>PageProtocolXrayXPaddingBytesSettings</name>
    <message>
        <source>Padding bytes</source>
        <translation>填充字节</translation>
    </message>
    <message>
        <source>Minimum padding bytes</source>
        <translation>最小填充字节</translation>
    </message>
    <message>
        <source>Maximum padding bytes</source>
        <translation>最大填充字节</translation>
    </message>
</context>
<context>
    <name>PageProtocolXrayXPaddingSettings</name>
    <message>
        <source>Padding (xPadding)</source>
        <translation>填充（xPadding）</translation>
    </message>
    <message>
        <source>Padding obfuscation</source>
        <translation>填充混淆</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>键</translation>
    </message>
    <message>
        <source>Header</source>
        <translation>请求头</translation>
    </message>
    <message>
        <source>Placement</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>方法</translation>
    </message>
    <message>
        <source>Padding bytes</source>
        <translation>填充字节</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
</context>
<context>
    <name>PageProtocolXrayXmuxSettings</name>
    <message>
        <source>Multiplexing (xmux)</source>
        <translation>多路复用（xmux）</translation>
    </message>
    <message>
        <source>Multiplexing</source>
        <translation>多路复用</translation>
    </message>
    <message>
        <source>maxConcurrency, minimum</source>
        <translation>maxConcurrency，最小值</translation>
    </message>
    <message>
        <source>maxConcurrency, maximum</source>
        <translation>maxConcurrency，最大值</translation>
    </message>
    <message>
        <source>maxConnections, minimum</source>
        <translation>maxConnections，最小值</translation>
    </message>
    <message>
        <source>maxConnections, maximum</source>
        <translation>maxConnections，最大值</translation>
    </message>
    <message>
        <source>cMaxReuseTimes, minimum</source>
        <translation>cMaxReuseTimes，最小值</translation>
    </message>
    <message>
        <source>cMaxReuseTimes, maximum</source>
        <translation>cMaxReuseTimes，最大值</translation>
    </message>
    <message>
        <source>hMaxRequestTimes, minimum</source>
        <translation>hMaxRequestTimes，最小值</translation>
    </message>
    <message>
        <source>hMaxRequestTimes, maximum</source>
        <translation>hMaxRequestTimes，最大值</translation>
    </message>
    <message>
        <source>hMaxReusableSecs, minimum</source>
        <translation>hMaxReusableSecs，最小值</translation>
    </message>
    <message>
        <source>hMaxReusableSecs, maximum</source>
        <translation>hMaxReusableSecs，最大值</translation>
    </message>
    <message>
        <source>hKeepAlivePeriod</source>
        <translation>hKeepAlivePeriod</translation>
    </message>
</context>
<context>
    <name>PageServiceDnsSettings</name>
    <message>
        <source>Cannot remove active container</source>
        <translation>无法移除正在使用的容器</translation>
    </message>
    <message>
        <source>DNS service</source>
        <translation>DNS 服务</translation>
    </message>
    <message>
        <source>The DNS service answers only through the VPN tunnel: it is used while connected to this server and cannot be reached from outside.</source>
        <translation>DNS 服务仅通过 VPN 隧道应答：连接到此服务器时使用，外部无法访问。</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Remove the DNS service from the server?</source>
        <translation>要从服务器移除 DNS 服务吗？</translation>
    </message>
    <message>
        <source>The service will be removed from the server together with its data.</source>
        <translation>该服务及其数据将从服务器上移除。</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>PageServiceMtProxySettings</name>
    <message>
        <source>MTProxy settings</source>
        <translation>MTProxy 设置</translation>
    </message>
</context>
<context>
    <name>PageServiceSftpSettings</name>
    <message>
        <source>SFTP settings</source>
        <translation>SFTP 设置</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>主机</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>用户名</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>To mount the server&apos;s folder as a drive on this computer, press &quot;Mount folder&quot;: it is mounted over SFTP with the values above. A file manager with SFTP support (for example, a file manager of your desktop or an SFTP client) can also open it with the host, port, user name and password shown here.</source>
        <translation>要将服务器的文件夹挂载为此电脑上的磁盘，请点击“挂载文件夹”：将使用上述参数通过 SFTP 挂载。支持 SFTP 的文件管理器（例如桌面系统的文件管理器或 SFTP 客户端）也可以使用此处显示的主机、端口、用户名和密码打开它。</translation>
    </message>
    <message>
        <source>Mount folder</source>
        <translation>挂载文件夹</translation>
    </message>
</context>
<context>
    <name>PageServiceSocksProxySettings</name>
    <message>
        <source>SOCKS5 proxy settings</source>
        <translation>SOCKS5 代理设置</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>主机</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>用户名</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>Change connection settings</source>
        <translation>更改连接设置</translation>
    </message>
    <message>
        <source>The port must be in the range of 1 to 65535</source>
        <translation>端口必须在 1 到 65535 之间</translation>
    </message>
    <message>
        <source>Username cannot be empty</source>
        <translation>用户名不能为空</translation>
    </message>
    <message>
        <source>Password cannot be empty</source>
        <translation>密码不能为空</translation>
    </message>
</context>
<context>
    <name>PageServiceTelemtSettings</name>
    <message>
        <source>Telemt settings</source>
        <translation>Telemt 设置</translation>
    </message>
</context>
<context>
    <name>PageServiceTorWebsiteSettings</name>
    <message>
        <source>Tor website settings</source>
        <translation>Tor 网站设置</translation>
    </message>
    <message>
        <source>Website address</source>
        <translation>网站地址</translation>
    </message>
    <message>
        <source>Use Tor Browser to open this address. The site&apos;s files live on your server; the address changes only when the service is installed again.</source>
        <translation>请使用 Tor 浏览器打开此地址。网站文件存放在您的服务器上；只有重新安装该服务时地址才会改变。</translation>
    </message>
</context>
<context>
    <name>PageSettings</name>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Servers</source>
        <translation>服务器</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>News &amp; Notifications</source>
        <translation>新闻与通知</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>备份</translation>
    </message>
    <message>
        <source>About Quenvar</source>
        <translation>关于 Quenvar</translation>
    </message>
    <message>
        <source>Dev console</source>
        <translation>开发者控制台</translation>
    </message>
    <message>
        <source>Close application</source>
        <translation>退出应用</translation>
    </message>
</context>
<context>
    <name>PageSettingsAbout</name>
    <message>
        <source>Quenvar sets up and runs a VPN on your own server, or connects you to a VPN service.</source>
        <translation>Quenvar 可在您自己的服务器上搭建并运行 VPN，或将您连接到 VPN 服务。</translation>
    </message>
    <message>
        <source>About Quenvar</source>
        <translation>关于 Quenvar</translation>
    </message>
    <message>
        <source>Instructions, news and answers to frequent questions</source>
        <translation>使用说明、新闻和常见问题解答</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>网站</translation>
    </message>
    <message>
        <source>How to set up and use the application</source>
        <translation>如何设置和使用本应用</translation>
    </message>
    <message>
        <source>Documentation</source>
        <translation>文档</translation>
    </message>
    <message>
        <source>Software version: %1</source>
        <translation>软件版本：%1</translation>
    </message>
    <message>
        <source>Developer mode enabled</source>
        <translation>开发者模式已启用</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>检查更新</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>隐私政策</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiAvailableCountries</name>
    <message>
        <source>Unable change server location while trying to make an active connection</source>
        <translation>正在建立连接时无法更换服务器位置</translation>
    </message>
    <message>
        <source>Unable change server location while there is an active connection</source>
        <translation>存在活动连接时无法更换服务器位置</translation>
    </message>
    <message>
        <source>Location for connection</source>
        <translation>连接位置</translation>
    </message>
    <message>
        <source>Subscription settings</source>
        <translation>订阅设置</translation>
    </message>
    <message>
        <source>Subscription expired. Please renew</source>
        <translation>订阅已过期，请续订</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiDevices</name>
    <message>
        <source>Device unlinked</source>
        <translation>设备已解绑</translation>
    </message>
    <message>
        <source>Manage connected devices</source>
        <translation>管理已连接的设备</translation>
    </message>
    <message>
        <source>Active Devices</source>
        <translation>活动设备</translation>
    </message>
    <message>
        <source>Support tag: %1</source>
        <translation>支持标签：%1</translation>
    </message>
    <message>
        <source>Last updated: %1</source>
        <translation>上次更新：%1</translation>
    </message>
    <message>
        <source>%1 (current device)</source>
        <translation>%1（当前设备）</translation>
    </message>
    <message>
        <source>Unlink device %1?</source>
        <translation>要解绑设备 %1 吗？</translation>
    </message>
    <message>
        <source>The device will be disconnected from your subscription.</source>
        <translation>该设备将与您的订阅断开关联。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiInstructions</name>
    <message>
        <source>How to connect on another device</source>
        <translation>如何在其他设备上连接</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>Windows</translation>
    </message>
    <message>
        <source>macOS</source>
        <translation>macOS</translation>
    </message>
    <message>
        <source>Linux</source>
        <translation>Linux</translation>
    </message>
    <message>
        <source>Android</source>
        <translation>Android</translation>
    </message>
    <message>
        <source>iOS</source>
        <translation>iOS</translation>
    </message>
    <message>
        <source>Routers</source>
        <translation>路由器</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiNativeConfigs</name>
    <message>
        <source>Save config</source>
        <translation>保存配置</translation>
    </message>
    <message>
        <source>Config files (*.conf)</source>
        <translation>配置文件 (*.conf)</translation>
    </message>
    <message>
        <source>Revoke the configuration file for %1?</source>
        <translation>要吊销 %1 的配置文件吗？</translation>
    </message>
    <message>
        <source>The file will stop working. Generate a new configuration file to connect again.</source>
        <translation>该文件将失效。如需再次连接，请生成新的配置文件。</translation>
    </message>
    <message>
        <source>Config revoked</source>
        <translation>配置已吊销</translation>
    </message>
    <message>
        <source>Configuration files for connecting with other VPN applications</source>
        <translation>用于通过其他 VPN 应用连接的配置文件</translation>
    </message>
    <message>
        <source>Configuration Files</source>
        <translation>配置文件</translation>
    </message>
    <message>
        <source>Save the configuration file</source>
        <translation>保存配置文件</translation>
    </message>
    <message>
        <source>Generate a new configuration file</source>
        <translation>生成新的配置文件</translation>
    </message>
    <message>
        <source>Revoke</source>
        <translation>吊销</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiServerInfo</name>
    <message>
        <source>Device unlinked</source>
        <translation>设备已解绑</translation>
    </message>
    <message>
        <source>Subscription Status</source>
        <translation>订阅状态</translation>
    </message>
    <message>
        <source>Valid Until</source>
        <translation>有效期至</translation>
    </message>
    <message>
        <source>Active Connections</source>
        <translation>活动连接</translation>
    </message>
    <message>
        <source>Renew subscription</source>
        <translation>续订</translation>
    </message>
    <message>
        <source>Subscription Key</source>
        <translation>订阅密钥</translation>
    </message>
    <message>
        <source>Configuration Files</source>
        <translation>配置文件</translation>
    </message>
    <message>
        <source>Active Devices</source>
        <translation>活动设备</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>支持</translation>
    </message>
    <message>
        <source>How to connect on another device</source>
        <translation>如何在其他设备上连接</translation>
    </message>
    <message>
        <source>Reload API config</source>
        <translation>重新加载 API 配置</translation>
    </message>
    <message>
        <source>Reload API config?</source>
        <translation>要重新加载 API 配置吗？</translation>
    </message>
    <message>
        <source>The connection configuration will be fetched from the gateway again.</source>
        <translation>将重新从网关获取连接配置。</translation>
    </message>
    <message>
        <source>Cannot reload API config during active connection</source>
        <translation>连接处于活动状态时无法重新加载 API 配置</translation>
    </message>
    <message>
        <source>Unlink this device</source>
        <translation>解绑此设备</translation>
    </message>
    <message>
        <source>Are you sure you want to unlink this device?</source>
        <translation>确定要解绑此设备吗？</translation>
    </message>
    <message>
        <source>This will unlink the device from your subscription. You can reconnect it anytime by pressing &quot;Reload API config&quot;.</source>
        <translation>这会将此设备与您的订阅解绑。您可以随时点击“重新加载 API 配置”重新连接。</translation>
    </message>
    <message>
        <source>Cannot unlink device during active connection</source>
        <translation>连接处于活动状态时无法解绑设备</translation>
    </message>
    <message>
        <source>Remove from application</source>
        <translation>从应用中移除</translation>
    </message>
    <message>
        <source>Remove %1 from the application?</source>
        <translation>要从应用中移除 %1 吗？</translation>
    </message>
    <message>
        <source>The subscription stays active; the server can be added again later.</source>
        <translation>订阅仍然有效；以后可以再次添加该服务器。</translation>
    </message>
    <message>
        <source>Cannot remove server during active connection</source>
        <translation>连接处于活动状态时无法移除服务器</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiSubscriptionKey</name>
    <message>
        <source>Subscription Key</source>
        <translation>订阅密钥</translation>
    </message>
    <message>
        <source>Copy key</source>
        <translation>复制密钥</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>已复制</translation>
    </message>
    <message>
        <source>Save key as a file</source>
        <translation>将密钥保存为文件</translation>
    </message>
    <message>
        <source>Config files (*.vpn)</source>
        <translation>配置文件 (*.vpn)</translation>
    </message>
    <message>
        <source>Show key text</source>
        <translation>显示密钥文本</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiSupport</name>
    <message>
        <source>Our technical support specialists are ready to help you at any time</source>
        <translation>我们的技术支持专家随时准备为您提供帮助</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>支持</translation>
    </message>
    <message>
        <source>Telegram</source>
        <translation>Telegram</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>电子邮件</translation>
    </message>
    <message>
        <source>Email Billing &amp; Orders</source>
        <translation>账单与订单邮箱</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>网站</translation>
    </message>
    <message>
        <source>Support tag</source>
        <translation>支持标签</translation>
    </message>
</context>
<context>
    <name>PageSettingsAppSplitTunneling</name>
    <message>
        <source>Open executable file</source>
        <translation>打开可执行文件</translation>
    </message>
    <message>
        <source>Executable files (*)</source>
        <translation>可执行文件 (*)</translation>
    </message>
    <message>
        <source>Cannot change split tunneling settings during active connection</source>
        <translation>连接处于活动状态时无法更改分流设置</translation>
    </message>
    <message>
        <source>App-based split tunneling</source>
        <translation>按应用分流</translation>
    </message>
    <message>
        <source>Split tunneling</source>
        <translation>分流</translation>
    </message>
    <message>
        <source>Only the listed applications go through the VPN</source>
        <translation>仅列表中的应用通过 VPN</translation>
    </message>
    <message>
        <source>The listed applications go around the VPN</source>
        <translation>列表中的应用绕过 VPN</translation>
    </message>
    <message>
        <source>Add application</source>
        <translation>添加应用</translation>
    </message>
    <message>
        <source>Choose from installed applications</source>
        <translation>从已安装的应用中选择</translation>
    </message>
    <message>
        <source>Installed applications</source>
        <translation>已安装的应用</translation>
    </message>
    <message>
        <source>Add selected</source>
        <translation>添加所选</translation>
    </message>
</context>
<context>
    <name>PageSettingsApplication</name>
    <message>
        <source>Cannot reset settings during active connection</source>
        <translation>连接处于活动状态时无法重置设置</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>The application window may be captured in screenshots and screen recordings</source>
        <translation>应用窗口可被截图和录屏捕获</translation>
    </message>
    <message>
        <source>Allow application screenshots</source>
        <translation>允许截取应用屏幕</translation>
    </message>
    <message>
        <source>Mark the settings tab when there is unread news</source>
        <translation>有未读新闻时在设置标签上显示标记</translation>
    </message>
    <message>
        <source>Enable notifications</source>
        <translation>启用通知</translation>
    </message>
    <message>
        <source>Launch the application every time the device starts</source>
        <translation>设备每次启动时启动应用</translation>
    </message>
    <message>
        <source>Auto start</source>
        <translation>开机自启</translation>
    </message>
    <message>
        <source>Connect to VPN on application start</source>
        <translation>应用启动时连接 VPN</translation>
    </message>
    <message>
        <source>Auto connect</source>
        <translation>自动连接</translation>
    </message>
    <message>
        <source>Launch the application minimized</source>
        <translation>以最小化方式启动应用</translation>
    </message>
    <message>
        <source>Start minimized</source>
        <translation>最小化启动</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>已启用</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>已禁用</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>日志</translation>
    </message>
    <message>
        <source>Reset settings and remove all data from the application</source>
        <translation>重置设置并删除应用中的所有数据</translation>
    </message>
    <message>
        <source>All settings will be reset to default. All installed services will still remain on the server.</source>
        <translation>所有设置将恢复为默认值。所有已安装的服务仍会保留在服务器上。</translation>
    </message>
    <message>
        <source>Reset settings and remove all data from the application?</source>
        <translation>要重置设置并删除应用中的所有数据吗？</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
</context>
<context>
    <name>PageSettingsBackup</name>
    <message>
        <source>Save backup file</source>
        <translation>保存备份文件</translation>
    </message>
    <message>
        <source>Backup files (*.backup)</source>
        <translation>备份文件 (*.backup)</translation>
    </message>
    <message>
        <source>The backup holds your servers, their keys and the application settings. Keep the file in a safe place.</source>
        <translation>备份中包含您的服务器、其密钥以及应用设置。请将文件保存在安全的地方。</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>备份</translation>
    </message>
    <message>
        <source>Back up your configuration</source>
        <translation>备份您的配置</translation>
    </message>
    <message>
        <source>You can save your settings to a backup file to restore them the next time you install the application.</source>
        <translation>您可以将设置保存到备份文件中，以便下次安装应用时恢复。</translation>
    </message>
    <message>
        <source>Make a backup</source>
        <translation>创建备份</translation>
    </message>
    <message>
        <source>Restore from backup</source>
        <translation>从备份恢复</translation>
    </message>
</context>
<context>
    <name>PageSettingsConnection</name>
    <message>
        <source>Connection</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>When the DNS service is installed on the server, the connection resolves names through it</source>
        <translation>服务器上安装了 DNS 服务时，连接将通过它解析域名</translation>
    </message>
    <message>
        <source>Use the server&apos;s DNS</source>
        <translation>使用服务器的 DNS</translation>
    </message>
    <message>
        <source>Used when the server&apos;s DNS is off or not installed</source>
        <translation>在服务器的 DNS 关闭或未安装时使用</translation>
    </message>
    <message>
        <source>DNS servers</source>
        <translation>DNS 服务器</translation>
    </message>
    <message>
        <source>Choose the sites that go through the VPN or around it</source>
        <translation>选择通过 VPN 或绕过 VPN 的网站</translation>
    </message>
    <message>
        <source>Site-based split tunneling</source>
        <translation>按网站分流</translation>
    </message>
    <message>
        <source>Choose the applications that go through the VPN or around it</source>
        <translation>选择通过 VPN 或绕过 VPN 的应用</translation>
    </message>
    <message>
        <source>App-based split tunneling</source>
        <translation>按应用分流</translation>
    </message>
    <message>
        <source>Blocks the internet when the VPN connection drops</source>
        <translation>VPN 连接断开时阻止互联网访问</translation>
    </message>
    <message>
        <source>KillSwitch</source>
        <translation>断网保护</translation>
    </message>
</context>
<context>
    <name>PageSettingsDns</name>
    <message>
        <source>Settings saved</source>
        <translation>设置已保存</translation>
    </message>
    <message>
        <source>Default server does not support custom DNS</source>
        <translation>默认服务器不支持自定义 DNS</translation>
    </message>
    <message>
        <source>If the server&apos;s DNS is off or not installed, the connection uses these DNS servers</source>
        <translation>如果服务器的 DNS 关闭或未安装，连接将使用这些 DNS 服务器</translation>
    </message>
    <message>
        <source>DNS servers</source>
        <translation>DNS 服务器</translation>
    </message>
    <message>
        <source>Primary DNS</source>
        <translation>首选 DNS</translation>
    </message>
    <message>
        <source>Secondary DNS</source>
        <translation>备用 DNS</translation>
    </message>
    <message>
        <source>Restore default</source>
        <translation>恢复默认</translation>
    </message>
    <message>
        <source>Settings have been reset</source>
        <translation>设置已重置</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>PageSettingsKillSwitch</name>
    <message>
        <source>KillSwitch settings cannot be changed during an active connection</source>
        <translation>连接处于活动状态时无法更改断网保护设置</translation>
    </message>
    <message>
        <source>Blocks all internet traffic when the VPN connection drops, so that nothing leaves the device unprotected</source>
        <translation>VPN 连接断开时阻止所有互联网流量，确保没有任何数据在未受保护的情况下离开设备</translation>
    </message>
    <message>
        <source>KillSwitch</source>
        <translation>断网保护</translation>
    </message>
    <message>
        <source>Enable KillSwitch</source>
        <translation>启用断网保护</translation>
    </message>
    <message>
        <source>Internet access stays blocked even while the VPN is switched off on purpose</source>
        <translation>即使主动关闭 VPN，互联网访问也保持阻止</translation>
    </message>
    <message>
        <source>Strict mode</source>
        <translation>严格模式</translation>
    </message>
    <message>
        <source>DNS servers listed here will remain accessible when KillSwitch is active</source>
        <translation>断网保护启用时，此处列出的 DNS 服务器仍可访问</translation>
    </message>
    <message>
        <source>DNS Exceptions</source>
        <translation>DNS 例外</translation>
    </message>
</context>
<context>
    <name>PageSettingsKillSwitchExceptions</name>
    <message>
        <source>Open address file</source>
        <translation>打开地址文件</translation>
    </message>
    <message>
        <source>Address files (*.json)</source>
        <translation>地址文件 (*.json)</translation>
    </message>
    <message>
        <source>Save addresses</source>
        <translation>保存地址</translation>
    </message>
    <message>
        <source>DNS servers listed here will remain accessible when KillSwitch is active</source>
        <translation>断网保护启用时，此处列出的 DNS 服务器仍可访问</translation>
    </message>
    <message>
        <source>DNS Exceptions</source>
        <translation>DNS 例外</translation>
    </message>
    <message>
        <source>IPv4 address</source>
        <translation>IPv4 地址</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Import / Export addresses</source>
        <translation>导入 / 导出地址</translation>
    </message>
    <message>
        <source>Save address list</source>
        <translation>保存地址列表</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>The addresses of the file can replace the list or be added to it.</source>
        <translation>文件中的地址可以替换列表，也可以添加到列表中。</translation>
    </message>
    <message>
        <source>Import addresses</source>
        <translation>导入地址</translation>
    </message>
    <message>
        <source>Add imported addresses to existing ones</source>
        <translation>将导入的地址添加到现有地址中</translation>
    </message>
    <message>
        <source>Replace address list</source>
        <translation>替换地址列表</translation>
    </message>
</context>
<context>
    <name>PageSettingsLogging</name>
    <message>
        <source>Logs help to find the cause of a problem. They are switched off automatically after 14 days, and the log files are deleted.</source>
        <translation>日志有助于查找问题原因。日志会在 14 天后自动关闭，日志文件也会被删除。</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>日志</translation>
    </message>
    <message>
        <source>Enable logs</source>
        <translation>启用日志</translation>
    </message>
    <message>
        <source>Client logs</source>
        <translation>客户端日志</translation>
    </message>
    <message>
        <source>Open logs folder</source>
        <translation>打开日志文件夹</translation>
    </message>
    <message>
        <source>Export logs</source>
        <translation>导出日志</translation>
    </message>
    <message>
        <source>Service logs</source>
        <translation>服务日志</translation>
    </message>
    <message>
        <source>Clear logs</source>
        <translation>清除日志</translation>
    </message>
    <message>
        <source>The log files of the application and of the service will be deleted.</source>
        <translation>应用和服务的日志文件将被删除。</translation>
    </message>
    <message>
        <source>Clear logs?</source>
        <translation>要清除日志吗？</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Logs have been cleaned up</source>
        <translation>日志已清除</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
</context>
<context>
    <name>PageSettingsNewsDetail</name>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>跳过</translation>
    </message>
</context>
<context>
    <name>PageSettingsNewsNotifications</name>
    <message>
        <source>No news yet</source>
        <translation>暂无新闻</translation>
    </message>
    <message>
        <source>News &amp; Notifications</source>
        <translation>新闻与通知</translation>
    </message>
</context>
<context>
    <name>PageSettingsServerData</name>
    <message>
        <source>All installed containers have been added to the application</source>
        <translation>所有已安装的容器均已添加到应用中</translation>
    </message>
    <message>
        <source>No new installed containers found</source>
        <translation>未发现新的已安装容器</translation>
    </message>
    <message>
        <source>Add to the application the services already installed on the server</source>
        <translation>将服务器上已安装的服务添加到应用中</translation>
    </message>
    <message>
        <source>Check the server for previously installed services</source>
        <translation>检查服务器上之前安装的服务</translation>
    </message>
    <message>
        <source>Reboot server</source>
        <translation>重启服务器</translation>
    </message>
    <message>
        <source>Cannot reboot server during active connection</source>
        <translation>连接处于活动状态时无法重启服务器</translation>
    </message>
    <message>
        <source>Do you want to reboot the server?</source>
        <translation>要重启服务器吗？</translation>
    </message>
    <message>
        <source>The reboot process may take approximately 30 seconds. Are you sure you wish to proceed?</source>
        <translation>重启大约需要 30 秒。确定要继续吗？</translation>
    </message>
    <message>
        <source>Cannot remove server during active connection</source>
        <translation>连接处于活动状态时无法移除服务器</translation>
    </message>
    <message>
        <source>Clear server from Quenvar software</source>
        <translation>从服务器清除 Quenvar 软件</translation>
    </message>
    <message>
        <source>Do you want to clear server from Quenvar software?</source>
        <translation>要从服务器清除 Quenvar 软件吗？</translation>
    </message>
    <message>
        <source>All users whom you shared a connection with will no longer be able to connect to it.</source>
        <translation>您与之分享过连接的所有用户都将无法再连接。</translation>
    </message>
    <message>
        <source>Reset API config</source>
        <translation>重置 API 配置</translation>
    </message>
    <message>
        <source>Cannot reset API config during active connection</source>
        <translation>连接处于活动状态时无法重置 API 配置</translation>
    </message>
    <message>
        <source>Do you want to reset API config?</source>
        <translation>要重置 API 配置吗？</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
</context>
<context>
    <name>PageSettingsServerInfo</name>
    <message>
        <source>Rename</source>
        <translation>重命名</translation>
    </message>
    <message>
        <source>Protocols</source>
        <translation>协议</translation>
    </message>
    <message>
        <source>Services</source>
        <translation>服务</translation>
    </message>
    <message>
        <source>Management</source>
        <translation>管理</translation>
    </message>
    <message>
        <source>Server name cannot be empty</source>
        <translation>服务器名称不能为空</translation>
    </message>
    <message>
        <source>Server name</source>
        <translation>服务器名称</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
</context>
<context>
    <name>PageSettingsServerProtocol</name>
    <message>
        <source>This protocol is no longer supported.</source>
        <translation>此协议已不再受支持。</translation>
    </message>
    <message>
        <source>Server settings</source>
        <translation>服务器设置</translation>
    </message>
    <message>
        <source>Settings for this device</source>
        <translation>此设备的设置</translation>
    </message>
    <message>
        <source>Show connection options</source>
        <translation>显示连接参数</translation>
    </message>
    <message>
        <source>Clear %1 profile</source>
        <translation>清除 %1 配置</translation>
    </message>
    <message>
        <source>Unable to clear %1 profile while there is an active connection</source>
        <translation>存在活动连接时无法清除 %1 配置</translation>
    </message>
    <message>
        <source>Clear %1 profile?</source>
        <translation>要清除 %1 配置吗？</translation>
    </message>
    <message>
        <source>The connection configuration will be deleted for this device only</source>
        <translation>仅会删除此设备上的连接配置</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
</context>
<context>
    <name>PageSettingsServerProtocols</name>
    <message>
        <source>Not installed</source>
        <translation>未安装</translation>
    </message>
    <message>
        <source>This protocol is no longer supported.</source>
        <translation>此协议已不再受支持。</translation>
    </message>
</context>
<context>
    <name>PageSettingsServerServices</name>
    <message>
        <source>Not installed</source>
        <translation>未安装</translation>
    </message>
</context>
<context>
    <name>PageSettingsServersList</name>
    <message>
        <source>Servers</source>
        <translation>服务器</translation>
    </message>
</context>
<context>
    <name>PageSettingsSplitTunneling</name>
    <message>
        <source>Open sites file</source>
        <translation>打开网站文件</translation>
    </message>
    <message>
        <source>Sites files (*.json)</source>
        <translation>网站文件 (*.json)</translation>
    </message>
    <message>
        <source>Save sites</source>
        <translation>保存网站</translation>
    </message>
    <message>
        <source>Cannot change split tunneling settings during active connection</source>
        <translation>连接处于活动状态时无法更改分流设置</translation>
    </message>
    <message>
        <source>Default server does not support split tunneling function</source>
        <translation>默认服务器不支持分流功能</translation>
    </message>
    <message>
        <source>Site-based split tunneling</source>
        <translation>按网站分流</translation>
    </message>
    <message>
        <source>Split tunneling</source>
        <translation>分流</translation>
    </message>
    <message>
        <source>Only the listed sites go through the VPN</source>
        <translation>仅列表中的网站通过 VPN</translation>
    </message>
    <message>
        <source>The listed sites go around the VPN</source>
        <translation>列表中的网站绕过 VPN</translation>
    </message>
    <message>
        <source>Site or IP</source>
        <translation>网站或 IP</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>Save site list</source>
        <translation>保存网站列表</translation>
    </message>
    <message>
        <source>Clear site list</source>
        <translation>清空网站列表</translation>
    </message>
    <message>
        <source>The sites of the file can replace the list or be added to it.</source>
        <translation>文件中的网站可以替换列表，也可以添加到列表中。</translation>
    </message>
    <message>
        <source>Import sites</source>
        <translation>导入网站</translation>
    </message>
    <message>
        <source>Add imported sites to existing ones</source>
        <translation>将导入的网站添加到现有网站中</translation>
    </message>
    <message>
        <source>Replace site list</source>
        <translation>替换网站列表</translation>
    </message>
    <message>
        <source>Clear site list?</source>
        <translation>要清空网站列表吗？</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>Remove %1 from the site list?</source>
        <translation>要从网站列表中移除 %1 吗？</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardApiFreeInfo</name>
    <message>
        <source>Free features</source>
        <translation>免费功能</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardApiPremiumInfo</name>
    <message>
        <source>Recommended</source>
        <translation>推荐</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>Subscribe — %1 for %2</source>
        <translation>订阅 — %1/%2</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardApiServicesList</name>
    <message>
        <source>VPN by Tessaro</source>
        <translation>Tessaro VPN</translation>
    </message>
    <message>
        <source>No services are available right now. Try again later.</source>
        <translation>目前没有可用的服务，请稍后重试。</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardApiTrialEmail</name>
    <message>
        <source>Enter a valid email address</source>
        <translation>请输入有效的电子邮件地址</translation>
    </message>
    <message>
        <source>The trial&apos;s details are sent to this address.</source>
        <translation>试用详情将发送到此地址。</translation>
    </message>
    <message>
        <source>Create an account</source>
        <translation>创建账户</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>电子邮件</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardConfigSource</name>
    <message>
        <source>Connection</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Open config file</source>
        <translation>打开配置文件</translation>
    </message>
    <message>
        <source>Config files (*.vpn *.ovpn *.conf *.json)</source>
        <translation>配置文件 (*.vpn *.ovpn *.conf *.json)</translation>
    </message>
    <message>
        <source>Insert key</source>
        <translation>粘贴密钥</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>Other connection options</source>
        <translation>其他连接方式</translation>
    </message>
    <message>
        <source>Connection key</source>
        <translation>连接密钥</translation>
    </message>
    <message>
        <source>File with connection settings</source>
        <translation>连接设置文件</translation>
    </message>
    <message>
        <source>QR code</source>
        <translation>二维码</translation>
    </message>
    <message>
        <source>Install the services on your own server over SSH</source>
        <translation>通过 SSH 在您自己的服务器上安装服务</translation>
    </message>
    <message>
        <source>Self-hosted VPN</source>
        <translation>自建 VPN</translation>
    </message>
    <message>
        <source>Restore from backup</source>
        <translation>从备份恢复</translation>
    </message>
    <message>
        <source>Enable logs</source>
        <translation>启用日志</translation>
    </message>
    <message>
        <source>Export client logs</source>
        <translation>导出客户端日志</translation>
    </message>
    <message>
        <source>Support tag</source>
        <translation>支持标签</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>已复制</translation>
    </message>
    <message>
        <source>Pay for a VPN subscription with Kestrune and get a connection key to insert here.</source>
        <translation>通过 Kestrune 购买 VPN 订阅，获取连接密钥后粘贴到此处。</translation>
    </message>
    <message>
        <source>Opens the Kestrune web site</source>
        <translation>打开 Kestrune 网站</translation>
    </message>
    <message>
        <source>Ready-made connections from Tessaro</source>
        <translation>Tessaro 提供的现成连接</translation>
    </message>
    <message>
        <source>VPN by Tessaro</source>
        <translation>Tessaro VPN</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardCredentials</name>
    <message>
        <source>Ip address cannot be empty</source>
        <translation>IP 地址不能为空</translation>
    </message>
    <message>
        <source>Enter the address in the format 255.255.255.255:88</source>
        <translation>请按 255.255.255.255:88 格式输入地址</translation>
    </message>
    <message>
        <source>Login cannot be empty</source>
        <translation>登录名不能为空</translation>
    </message>
    <message>
        <source>Password/private key cannot be empty</source>
        <translation>密码/私钥不能为空</translation>
    </message>
    <message>
        <source>Configure your server</source>
        <translation>配置您的服务器</translation>
    </message>
    <message>
        <source>Server IP address [:port]</source>
        <translation>服务器 IP 地址 [:端口]</translation>
    </message>
    <message>
        <source>SSH Username</source>
        <translation>SSH 用户名</translation>
    </message>
    <message>
        <source>Password or SSH private key</source>
        <translation>密码或 SSH 私钥</translation>
    </message>
    <message>
        <source>A private key is pasted whole, from its BEGIN line to its END line; a key protected by a passphrase asks for it when the connection is checked.</source>
        <translation>私钥需完整粘贴，从 BEGIN 行到 END 行；受密码短语保护的私钥会在检查连接时要求输入密码短语。</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardEasy</name>
    <message>
        <source>Choose Installation Type</source>
        <translation>选择安装类型</translation>
    </message>
    <message>
        <source>Choose a VPN protocol</source>
        <translation>选择 VPN 协议</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>手动</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>Skip setup</source>
        <translation>跳过设置</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardInstalling</name>
    <message>
        <source>The server has already been added to the application</source>
        <translation>该服务器已添加到应用中</translation>
    </message>
    <message>
        <source>Installing</source>
        <translation>正在安装</translation>
    </message>
    <message>
        <source>The server is busy with another software installing packages. The installation waits until it finishes; you can cancel it.</source>
        <translation>服务器正忙于其他软件的软件包安装。安装将等待其完成；您可以取消。</translation>
    </message>
    <message>
        <source>Usually it takes no more than 5 minutes</source>
        <translation>通常不超过 5 分钟</translation>
    </message>
    <message>
        <source>Cancel installation</source>
        <translation>取消安装</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardProtocolSettings</name>
    <message>
        <source>The port must be in the range of 1 to 65535</source>
        <translation>端口必须在 1 到 65535 之间</translation>
    </message>
    <message>
        <source>Installing %1</source>
        <translation>正在安装 %1</translation>
    </message>
    <message>
        <source>Network protocol</source>
        <translation>网络协议</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>Ports</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>安装</translation>
    </message>
    <message>
        <source>This protocol is no longer supported.</source>
        <translation>此协议已不再受支持。</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardProtocols</name>
    <message>
        <source>Choose the protocol to install on the server</source>
        <translation>选择要在服务器上安装的协议</translation>
    </message>
    <message>
        <source>VPN protocol</source>
        <translation>VPN 协议</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardQrReader</name>
    <message>
        <source>QR code</source>
        <translation>二维码</translation>
    </message>
    <message>
        <source>No camera is available on this device. Paste the connection key or open the file with connection settings instead.</source>
        <translation>此设备没有可用的摄像头。请改为粘贴连接密钥或打开连接设置文件。</translation>
    </message>
    <message>
        <source>Other connection options</source>
        <translation>其他连接方式</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardStart</name>
    <message>
        <source>Let&apos;s get started</source>
        <translation>开始使用</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardTextKey</name>
    <message>
        <source>A line that starts with vpn://...</source>
        <translation>以 vpn://... 开头的一行文本</translation>
    </message>
    <message>
        <source>Connection key</source>
        <translation>连接密钥</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>密钥</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardViewConfig</name>
    <message>
        <source>New connection</source>
        <translation>新连接</translation>
    </message>
    <message>
        <source>Use connection codes only from sources you trust. Codes from public sources may have been created to intercept your data.</source>
        <translation>请仅使用来自可信来源的连接代码。来自公开来源的代码可能是为了窃取您的数据而制作的。</translation>
    </message>
    <message>
        <source>Turn into a TessaroWG connection</source>
        <translation>转换为 TessaroWG 连接</translation>
    </message>
    <message>
        <source>Collapse content</source>
        <translation>收起内容</translation>
    </message>
    <message>
        <source>Show content</source>
        <translation>显示内容</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
</context>
<context>
    <name>PageShare</name>
    <message>
        <source>Share</source>
        <translation>分享</translation>
    </message>
    <message>
        <source>Save Quenvar config</source>
        <translation>保存 Quenvar 配置</translation>
    </message>
    <message>
        <source>Save OpenVPN config</source>
        <translation>保存 OpenVPN 配置</translation>
    </message>
    <message>
        <source>Save WireGuard config</source>
        <translation>保存 WireGuard 配置</translation>
    </message>
    <message>
        <source>Save TessaroWG config</source>
        <translation>保存 TessaroWG 配置</translation>
    </message>
    <message>
        <source>Save XRay config</source>
        <translation>保存 XRay 配置</translation>
    </message>
    <message>
        <source>Connection to </source>
        <translation>连接至 </translation>
    </message>
    <message>
        <source>File with connection settings to </source>
        <translation>连接设置文件：</translation>
    </message>
    <message>
        <source>Config revoked</source>
        <translation>配置已吊销</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>用户</translation>
    </message>
    <message>
        <source>User name cannot be empty</source>
        <translation>用户名不能为空</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>用户名</translation>
    </message>
    <message>
        <source>New client</source>
        <translation>新客户端</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>服务器</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>协议</translation>
    </message>
    <message>
        <source>Connection format</source>
        <translation>连接格式</translation>
    </message>
    <message>
        <source>Quenvar connection key</source>
        <translation>Quenvar 连接密钥</translation>
    </message>
    <message>
        <source>OpenVPN native format</source>
        <translation>OpenVPN 原生格式</translation>
    </message>
    <message>
        <source>WireGuard native format</source>
        <translation>WireGuard 原生格式</translation>
    </message>
    <message>
        <source>TessaroWG native format</source>
        <translation>TessaroWG 原生格式</translation>
    </message>
    <message>
        <source>XRay native format</source>
        <translation>XRay 原生格式</translation>
    </message>
    <message>
        <source>Use for your own devices, or share with those you trust to manage the server.</source>
        <translation>用于您自己的设备，或分享给您信任、可管理服务器的人。</translation>
    </message>
    <message>
        <source>Share full access to the server and VPN</source>
        <translation>分享服务器和 VPN 的完全访问权限</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>Creation date: %1</source>
        <translation>创建日期：%1</translation>
    </message>
    <message>
        <source>Revoke the config for a user - %1?</source>
        <translation>要吊销用户 %1 的配置吗？</translation>
    </message>
    <message>
        <source>The user will no longer be able to connect to your server.</source>
        <translation>该用户将无法再连接到您的服务器。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>No server can be shared. Add a server of your own to share connections to it.</source>
        <translation>没有可共享的服务器。请添加您自己的服务器以共享其连接。</translation>
    </message>
    <message>
        <source>No protocol on this server can be shared. Install a VPN protocol on the server to share connections to it.</source>
        <translation>此服务器上没有可共享的协议。请在服务器上安装 VPN 协议以共享其连接。</translation>
    </message>
</context>
<context>
    <name>PageShareConnection</name>
    <message>
        <source>Config files (*%1)</source>
        <translation>配置文件 (*%1)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>已复制</translation>
    </message>
    <message>
        <source>Copy config string</source>
        <translation>复制配置字符串</translation>
    </message>
    <message>
        <source>Save to file</source>
        <translation>保存到文件</translation>
    </message>
    <message>
        <source>Show connection settings</source>
        <translation>显示连接设置</translation>
    </message>
    <message>
        <source>To read the QR code in the Quenvar app, open the &quot;+&quot; tab and choose &quot;QR code&quot;</source>
        <translation>要在 Quenvar 应用中读取二维码，请打开“+”标签页并选择“二维码”</translation>
    </message>
</context>
<context>
    <name>PageShareFullAccess</name>
    <message>
        <source>Quenvar full access to </source>
        <translation>Quenvar 完全访问：</translation>
    </message>
    <message>
        <source>File with full access settings to </source>
        <translation>完全访问设置文件：</translation>
    </message>
    <message>
        <source>Save Quenvar config</source>
        <translation>保存 Quenvar 配置</translation>
    </message>
    <message>
        <source>Full access to the server and VPN</source>
        <translation>服务器和 VPN 的完全访问权限</translation>
    </message>
    <message>
        <source>We recommend that you use full access to the server only for your own additional devices.
If you share full access with other people, they can remove and add protocols and services to the server, which will cause the VPN to work incorrectly for all users.</source>
        <translation>我们建议仅在您自己的其他设备上使用服务器的完全访问权限。
如果您将完全访问权限分享给他人，他们可以在服务器上删除和添加协议及服务，这会导致所有用户的 VPN 无法正常工作。</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>服务器</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>分享</translation>
    </message>
</context>
<context>
    <name>PageStart</name>
    <message>
        <source>Logging was disabled after 14 days, log files were deleted</source>
        <translation>日志已在 14 天后关闭，日志文件已删除</translation>
    </message>
    <message>
        <source>Settings restored from backup file</source>
        <translation>已从备份文件恢复设置</translation>
    </message>
    <message>
        <source>Logging is enabled. Note that logs will be automatically disabled after 14 days, and all log files will be deleted.</source>
        <translation>日志已启用。请注意，日志将在 14 天后自动关闭，所有日志文件都将被删除。</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>主页</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>分享</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Add connection</source>
        <translation>添加连接</translation>
    </message>
</context>
<context>
    <name>PassphraseRequestDrawer</name>
    <message>
        <source>Private key passphrase</source>
        <translation>私钥密码短语</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>PopupType</name>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <translation>LTR</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Halvorine is a fast, modern and secure protocol. It gives high speed and stable work even in difficult network conditions.</source>
        <translation>Halvorine 是一种快速、现代且安全的协议。即使在复杂的网络条件下，它也能提供高速和稳定的运行。</translation>
    </message>
    <message>
        <source>IPsec</source>
        <translation>IPsec</translation>
    </message>
    <message>
        <source>Website in Tor network</source>
        <translation>Tor 网络中的网站</translation>
    </message>
    <message>
        <source>DNS server</source>
        <translation>DNS 服务器</translation>
    </message>
    <message>
        <source>SFTP file sharing service</source>
        <translation>SFTP 文件共享服务</translation>
    </message>
    <message>
        <source>SOCKS5 proxy server</source>
        <translation>SOCKS5 代理服务器</translation>
    </message>
    <message>
        <source>MTProxy (Telegram)</source>
        <translation>MTProxy (Telegram)</translation>
    </message>
    <message>
        <source>Telemt (Telegram)</source>
        <translation>Telemt (Telegram)</translation>
    </message>
    <message>
        <source>Halvorine is a fast, modern and secure protocol. It works reliably even in difficult network conditions.</source>
        <translation>Halvorine 是一种快速、现代且安全的协议。即使在复杂的网络条件下，它也能稳定运行。</translation>
    </message>
    <message>
        <source>This protocol is no longer supported.</source>
        <translation>此协议已不再受支持。</translation>
    </message>
    <message>
        <source>A popular protocol with flexible settings. Keys are exchanged over SSL/TLS.</source>
        <translation>一种设置灵活的常用协议。使用 SSL/TLS 交换密钥。</translation>
    </message>
    <message>
        <source>Halvorine is a popular protocol with high speed and low power consumption.</source>
        <translation>Halvorine 是一种速度快、能耗低的常用协议。</translation>
    </message>
    <message>
        <source>XRay with REALITY disguises protected traffic as web traffic and guards against active probing. It is highly resistant to detection and offers high speed.</source>
        <translation>XRay 搭配 REALITY 将受保护的流量伪装成网页流量，并防御主动探测。它极难被检测，且速度很快。</translation>
    </message>
    <message>
        <source>IKEv2/IPsec -  Modern stable protocol, a bit faster than others, restores connection after signal loss. It has native support on the latest versions of Android and iOS.</source>
        <translation>IKEv2/IPsec 是一种现代、稳定的协议，速度略快于其他协议，信号中断后可恢复连接。最新版本的 Android 和 iOS 原生支持该协议。</translation>
    </message>
    <message>
        <source>Deploy a WordPress site on the Tor network in two clicks.</source>
        <translation>只需两次点击即可在 Tor 网络中部署 WordPress 网站。</translation>
    </message>
    <message>
        <source>Replace the current DNS server with your own. This will increase your privacy level.</source>
        <translation>用您自己的 DNS 服务器替换当前的 DNS 服务器，以提升隐私保护水平。</translation>
    </message>
    <message>
        <source>Create a file vault on your server to securely store and transfer files.</source>
        <translation>在您的服务器上创建文件保险库，安全地存储和传输文件。</translation>
    </message>
    <message>
        <source>Telegram MTProto proxy server</source>
        <translation>Telegram MTProto 代理服务器</translation>
    </message>
    <message>
        <source>Telegram MTProto proxy (Telemt, Rust)</source>
        <translation>Telegram MTProto 代理（Telemt，Rust）</translation>
    </message>
    <message>
        <source>A time-tested protocol with a long record of security audits and very flexible settings. Keys are exchanged over SSL/TLS. Its traffic has a recognisable signature, so deep packet inspection systems can detect and block it.

Features:
* Available on every Halvorine platform
* Normal battery consumption on mobile devices
* Flexible customization for various devices and OS
* Operates over both TCP and UDP protocols</source>
        <translation>一种久经考验的协议，经过长期的安全审计，设置非常灵活。使用 SSL/TLS 交换密钥。其流量具有可识别的特征，因此深度包检测（DPI）系统可以发现并阻断它。

特点：
* 在所有 Halvorine 平台上可用
* 移动设备上耗电量正常
* 可针对各种设备和操作系统灵活配置
* 支持 TCP 和 UDP 协议</translation>
    </message>
    <message>
        <source>A lean modern protocol with a small code base, fast connection set-up and high throughput. Its handshake has a fixed, easily recognised form, so deep packet inspection systems can detect and block it.

Features:
* Available on every Halvorine platform
* Low power consumption on mobile devices
* Minimal configuration required
* Easily detected by DPI systems (susceptible to blocking)
* Operates over UDP protocol</source>
        <translation>一种精简的现代协议，代码量小，建立连接快，吞吐量高。其握手具有固定且易于识别的形式，因此深度包检测（DPI）系统可以发现并阻断它。

特点：
* 在所有 Halvorine 平台上可用
* 移动设备上功耗低
* 只需极少配置
* 容易被 DPI 系统检测（易被阻断）
* 基于 UDP 协议工作</translation>
    </message>
    <message>
        <source>A protocol built on the proven WireGuard design that keeps its speed and simplicity and adds traffic obfuscation: packet sizes, headers and junk packets are varied so that the connection does not look like a VPN to deep packet inspection systems.

Features:
* Available on every Halvorine platform
* Low battery consumption on mobile devices
* Minimal settings required
* Undetectable by traffic analysis systems (DPI)
* Operates over UDP protocol</source>
        <translation>一种基于成熟的 WireGuard 设计的协议，保留了其速度和简洁性，并增加了流量混淆：数据包大小、包头和垃圾包都会变化，使深度包检测（DPI）系统无法将该连接识别为 VPN。

特点：
* 在所有 Halvorine 平台上可用
* 移动设备上耗电量低
* 只需极少设置
* 无法被流量分析系统（DPI）检测
* 基于 UDP 协议工作</translation>
    </message>
    <message>
        <source>XRay with REALITY makes the connection look like ordinary HTTPS traffic to a well-known web site and answers active probes the way that site would, so deep packet inspection systems find nothing to block.

Features:
* Resistant to active probing and DPI detection
* No special configuration required to disguise traffic
* Highly effective in heavily censored regions
* Minimal battery consumption on devices
* Operates over TCP protocol</source>
        <translation>XRay 搭配 REALITY 使连接看起来像访问知名网站的普通 HTTPS 流量，并像该网站一样应答主动探测，因此深度包检测（DPI）系统找不到可阻断的目标。

特点：
* 抵御主动探测和 DPI 检测
* 无需特殊配置即可伪装流量
* 在审查严格的地区非常有效
* 设备耗电量极低
* 基于 TCP 协议工作</translation>
    </message>
    <message>
        <source>IKEv2 with IPsec is a modern, stable protocol that re-establishes the connection quickly after a network change or signal loss and is supported natively by most operating systems. Its traffic is easy to recognise, so deep packet inspection systems can detect and block it.

Features:
* In Halvorine available on Windows only
* Low battery consumption on mobile devices
* Minimal configuration required
* Detectable by DPI analysis systems(easily blocked)
* Operates over UDP protocol(ports 500 and 4500)</source>
        <translation>IKEv2 搭配 IPsec 是一种现代、稳定的协议，在网络切换或信号中断后能快速重新建立连接，且大多数操作系统原生支持。其流量容易识别，因此深度包检测（DPI）系统可以发现并阻断它。

特点：
* 在 Halvorine 中仅适用于 Windows
* 移动设备上耗电量低
* 只需极少配置
* 可被 DPI 分析系统检测（易被阻断）
* 基于 UDP 协议工作（端口 500 和 4500）</translation>
    </message>
    <message>
        <source>DNS Service</source>
        <translation>DNS 服务</translation>
    </message>
    <message>
        <source>After installation, a file storage is created on your server. You can reach it with any SFTP client or mount it as a disk on your computer and keep and exchange files securely. See the support section for details.</source>
        <translation>安装后，您的服务器上将创建一个文件存储。您可以使用任意 SFTP 客户端访问它，或将其挂载为电脑上的磁盘，安全地存放和交换文件。详情请参阅支持部分。</translation>
    </message>
    <message>
        <source>Telegram MTProto proxy server. Allows Telegram clients to connect through your server using the MTProto protocol. Supports FakeTLS mode for bypassing DPI-based blocking.</source>
        <translation>Telegram MTProto 代理服务器。允许 Telegram 客户端通过 MTProto 协议经由您的服务器连接。支持 FakeTLS 模式，用于绕过基于 DPI 的封锁。</translation>
    </message>
    <message>
        <source>Telegram MTProto proxy powered by Telemt (Rust). Supports secure and TLS fronting modes with optional traffic masking.</source>
        <translation>由 Telemt（Rust）驱动的 Telegram MTProto 代理。支持 secure 和 TLS fronting 模式，并可选择启用流量伪装。</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>The Halvorine protocol will be installed. It gives high speed and stable operation even in difficult network conditions.</source>
        <translation>将安装 Halvorine 协议。即使在复杂的网络条件下，它也能提供高速和稳定的运行。</translation>
    </message>
    <message>
        <source> (version 2)</source>
        <translation> （版本 2）</translation>
    </message>
    <message>
        <source> (version 1.5)</source>
        <translation> （版本 1.5）</translation>
    </message>
    <message>
        <source>SFTP service</source>
        <translation>SFTP 服务</translation>
    </message>
    <message>
        <source>No error</source>
        <translation>无错误</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>未知错误</translation>
    </message>
    <message>
        <source>Function not implemented</source>
        <translation>功能未实现</translation>
    </message>
    <message>
        <source>Background service is not running</source>
        <translation>后台服务未运行</translation>
    </message>
    <message>
        <source>The selected protocol is not supported on the current platform</source>
        <translation>当前平台不支持所选协议</translation>
    </message>
    <message>
        <source>Server check failed</source>
        <translation>服务器检查失败</translation>
    </message>
    <message>
        <source>Server port already used. Check for another software</source>
        <translation>服务器端口已被占用，请检查是否有其他软件</translation>
    </message>
    <message>
        <source>Server error: Docker container missing</source>
        <translation>服务器错误：缺少 Docker 容器</translation>
    </message>
    <message>
        <source>Server error: Docker failed</source>
        <translation>服务器错误：Docker 运行失败</translation>
    </message>
    <message>
        <source>Installation canceled by user</source>
        <translation>安装已被用户取消</translation>
    </message>
    <message>
        <source>The user is not a member of the sudo group</source>
        <translation>该用户不是 sudo 组成员</translation>
    </message>
    <message>
        <source>Server error: Package manager error</source>
        <translation>服务器错误：软件包管理器出错</translation>
    </message>
    <message>
        <source>The sudo package is not pre-installed on the server</source>
        <translation>服务器上未预装 sudo 软件包</translation>
    </message>
    <message>
        <source>The server user&apos;s home directory is not accessible</source>
        <translation>无法访问服务器用户的主目录</translation>
    </message>
    <message>
        <source>Action not allowed in sudoers</source>
        <translation>sudoers 不允许此操作</translation>
    </message>
    <message>
        <source>The user&apos;s password is required</source>
        <translation>需要用户密码</translation>
    </message>
    <message>
        <source>Docker error: runc doesn&apos;t work on cgroups v2</source>
        <translation>Docker 错误：runc 无法在 cgroups v2 上运行</translation>
    </message>
    <message>
        <source>Server error: cgroup mountpoint does not exist</source>
        <translation>服务器错误：cgroup 挂载点不存在</translation>
    </message>
    <message>
        <source>Docker error: The pull rate limit has been reached</source>
        <translation>Docker 错误：已达到拉取频率限制</translation>
    </message>
    <message>
        <source>Server error: Linux kernel is too old</source>
        <translation>服务器错误：Linux 内核版本过旧</translation>
    </message>
    <message>
        <source>Server error: invalid or unreadable XRay server configuration</source>
        <translation>服务器错误：XRay 服务器配置无效或无法读取</translation>
    </message>
    <message>
        <source>Server error: XRay server has no VLESS clients</source>
        <translation>服务器错误：XRay 服务器没有 VLESS 客户端</translation>
    </message>
    <message>
        <source>Server error: failed to read XRay Reality keys from the server</source>
        <translation>服务器错误：无法从服务器读取 XRay Reality 密钥</translation>
    </message>
    <message>
        <source>Server error: The default container runtime available for installation on this server is not supported.
 Install Docker Engine on the server manually and try again.</source>
        <translation>服务器错误：此服务器可安装的默认容器运行时不受支持。
 请在服务器上手动安装 Docker Engine 后重试。</translation>
    </message>
    <message>
        <source>Container runtime error: The container runtime service is not running.
 Check the container runtime service on the server, or wait about a minute and try again.</source>
        <translation>容器运行时错误：容器运行时服务未运行。
 请检查服务器上的容器运行时服务，或等待约一分钟后重试。</translation>
    </message>
    <message>
        <source>SSH request was denied</source>
        <translation>SSH 请求被拒绝</translation>
    </message>
    <message>
        <source>SSH request was interrupted</source>
        <translation>SSH 请求被中断</translation>
    </message>
    <message>
        <source>SSH internal error</source>
        <translation>SSH 内部错误</translation>
    </message>
    <message>
        <source>Invalid private key or invalid passphrase entered</source>
        <translation>私钥无效或输入的密码短语无效</translation>
    </message>
    <message>
        <source>The selected private key format is not supported, use openssh ED25519 key types or PEM key types</source>
        <translation>不支持所选的私钥格式，请使用 openssh ED25519 类型或 PEM 类型的密钥</translation>
    </message>
    <message>
        <source>Timeout connecting to server</source>
        <translation>连接服务器超时</translation>
    </message>
    <message>
        <source>The connection to the server was lost</source>
        <translation>与服务器的连接已断开</translation>
    </message>
    <message>
        <source>The server asks for more than the password at login (for example a one-time code); log in with a key instead</source>
        <translation>服务器在登录时要求的不只是密码（例如一次性验证码）；请改用密钥登录</translation>
    </message>
    <message>
        <source>SCP error: Generic failure</source>
        <translation>SCP 错误：一般性故障</translation>
    </message>
    <message>
        <source>The OpenVPN configuration file is missing</source>
        <translation>缺少开放协议的配置文件</translation>
    </message>
    <message>
        <source>OpenVPN management server error</source>
        <translation>开放协议管理服务器出错</translation>
    </message>
    <message>
        <source>The OpenVPN executable is missing</source>
        <translation>缺少开放协议的可执行文件</translation>
    </message>
    <message>
        <source>Halvorine helper service error</source>
        <translation>Halvorine 辅助服务出错</translation>
    </message>
    <message>
        <source>Cannot connect: another protected connection is active</source>
        <translation>无法连接：另一个安全连接处于活动状态</translation>
    </message>
    <message>
        <source>Cannot set up the TAP network adapter</source>
        <translation>无法配置 TAP 网络适配器</translation>
    </message>
    <message>
        <source>Address pool error: no free addresses left</source>
        <translation>地址池错误：没有可用地址</translation>
    </message>
    <message>
        <source>OpenSSL failed</source>
        <translation>OpenSSL 失败</translation>
    </message>
    <message>
        <source>The config does not contain any containers and credentials for connecting to the server</source>
        <translation>该配置不包含任何用于连接服务器的容器和凭据</translation>
    </message>
    <message>
        <source>Unable to open config file</source>
        <translation>无法打开配置文件</translation>
    </message>
    <message>
        <source>No connection protocols are installed.
 Install a protocol container first</source>
        <translation>未安装连接协议。
 请先安装协议容器</translation>
    </message>
    <message>
        <source>Backup files cannot be imported here. Use &apos;Restore from backup&apos; instead.</source>
        <translation>此处无法导入备份文件，请改用“从备份恢复”。</translation>
    </message>
    <message>
        <source>Backup file is corrupted or has invalid format</source>
        <translation>备份文件已损坏或格式无效</translation>
    </message>
    <message>
        <source>This legacy subscription format is no longer supported</source>
        <translation>此旧版订阅格式已不再受支持</translation>
    </message>
    <message>
        <source>This protocol is no longer supported. Please select another protocol or remove this container from the server settings.</source>
        <translation>此协议已不再受支持。请选择其他协议，或在服务器设置中移除此容器。</translation>
    </message>
    <message>
        <source>Protected connection error</source>
        <translation>安全连接出错</translation>
    </message>
    <message>
        <source>Error when retrieving configuration from API</source>
        <translation>通过 API 获取配置时出错</translation>
    </message>
    <message>
        <source>This config has already been added to the application</source>
        <translation>此配置已添加到应用中</translation>
    </message>
    <message>
        <source>In the response from the server, an empty config was received</source>
        <translation>服务器响应中收到的配置为空</translation>
    </message>
    <message>
        <source>Server response timeout on api request</source>
        <translation>API 请求的服务器响应超时</translation>
    </message>
    <message>
        <source>SSL error occurred</source>
        <translation>发生 SSL 错误</translation>
    </message>
    <message>
        <source>Missing TGW public key</source>
        <translation>缺少 TGW 公钥</translation>
    </message>
    <message>
        <source>Failed to decrypt response payload</source>
        <translation>无法解密响应数据</translation>
    </message>
    <message>
        <source>Missing list of available services</source>
        <translation>缺少可用服务列表</translation>
    </message>
    <message>
        <source>The limit of allowed configurations per subscription has been exceeded</source>
        <translation>已超出每个订阅允许的配置数量上限</translation>
    </message>
    <message>
        <source>A migration error has occurred. Please contact our technical support</source>
        <translation>发生迁移错误，请联系我们的技术支持</translation>
    </message>
    <message>
        <source>Please update the application to use this feature</source>
        <translation>请更新应用以使用此功能</translation>
    </message>
    <message>
        <source>Your Halvorine subscription has expired.
 Check your email: renewal instructions were sent there.
 If there is no email, contact support.</source>
        <translation>Halvorine 订阅已过期。
 请查看您的邮箱：续订说明已发送至该邮箱。
 如未收到邮件，请联系支持。</translation>
    </message>
    <message>
        <source>Unable to process purchase</source>
        <translation>无法处理购买</translation>
    </message>
    <message>
        <source>No active subscription found</source>
        <translation>未找到有效订阅</translation>
    </message>
    <message>
        <source>No purchased subscriptions found. Please purchase a subscription first</source>
        <translation>未找到已购买的订阅，请先购买订阅</translation>
    </message>
    <message>
        <source>This email address has already been used to activate a trial</source>
        <translation>此电子邮件地址已被用于激活试用</translation>
    </message>
    <message>
        <source>CAPTCHA verification is required</source>
        <translation>需要进行验证码（CAPTCHA）验证</translation>
    </message>
    <message>
        <source>CAPTCHA was incorrect. Please try again</source>
        <translation>验证码（CAPTCHA）不正确，请重试</translation>
    </message>
    <message>
        <source>CAPTCHA refreshed. Please try again</source>
        <translation>验证码（CAPTCHA）已刷新，请重试</translation>
    </message>
    <message>
        <source>Too many requests. Please try again later</source>
        <translation>请求过多，请稍后重试</translation>
    </message>
    <message>
        <source>QFile error: The file could not be opened</source>
        <translation>QFile 错误：无法打开文件</translation>
    </message>
    <message>
        <source>QFile error: An error occurred when reading from the file</source>
        <translation>QFile 错误：读取文件时出错</translation>
    </message>
    <message>
        <source>QFile error: The file could not be accessed</source>
        <translation>QFile 错误：无法访问文件</translation>
    </message>
    <message>
        <source>QFile error: An unspecified error occurred</source>
        <translation>QFile 错误：发生未指明的错误</translation>
    </message>
    <message>
        <source>QFile error: A fatal error occurred</source>
        <translation>QFile 错误：发生严重错误</translation>
    </message>
    <message>
        <source>QFile error: The operation was aborted</source>
        <translation>QFile 错误：操作已中止</translation>
    </message>
    <message>
        <source>Internal error</source>
        <translation>内部错误</translation>
    </message>
    <message>
        <source>ErrorCode: %1. </source>
        <translation>错误代码：%1。 </translation>
    </message>
    <message>
        <source>Server error: the OpenVPN certificate or key files on the server hold something other than one certificate or key</source>
        <translation>服务器错误：服务器上的 OpenVPN 证书或密钥文件包含的不只是一个证书或密钥</translation>
    </message>
    <message>
        <source>Server error: easy-rsa on the server could not sign the OpenVPN client certificate</source>
        <translation>服务器错误：服务器上的 easy-rsa 无法签署 OpenVPN 客户端证书</translation>
    </message>
    <message>
        <source>The config is too large to import: it may be at most 1 MB</source>
        <translation>配置过大，无法导入：最大为 1 MB</translation>
    </message>
    <message>
        <source>This Xray configuration cannot be used: parts of it that this client removes carry traffic of other parts, which would then go elsewhere than the configuration says</source>
        <translation>无法使用此 Xray 配置：本客户端会移除其中被其他部分用来转发流量的部分，流量将不再按配置所写的方式走</translation>
    </message>
</context>
<context>
    <name>RemoveContainerButton</name>
    <message>
        <source>Remove %1</source>
        <translation>移除 %1</translation>
    </message>
    <message>
        <source>Cannot remove active container</source>
        <translation>无法移除正在使用的容器</translation>
    </message>
    <message>
        <source>Remove %1 from server?</source>
        <translation>要从服务器移除 %1 吗？</translation>
    </message>
    <message>
        <source>All users with whom you shared a connection with will no longer be able to connect to it.</source>
        <translation>您与之分享过连接的所有用户都将无法再连接。</translation>
    </message>
</context>
<context>
    <name>RemoveServerButton</name>
    <message>
        <source>Cannot remove server during active connection</source>
        <translation>连接处于活动状态时无法移除服务器</translation>
    </message>
    <message>
        <source>Remove server from application</source>
        <translation>从应用中移除服务器</translation>
    </message>
    <message>
        <source>Do you want to remove the server from application?</source>
        <translation>要从应用中移除该服务器吗？</translation>
    </message>
    <message>
        <source>All installed services and protocols will still remain on the server.</source>
        <translation>所有已安装的服务和协议仍会保留在服务器上。</translation>
    </message>
</context>
<context>
    <name>SecureServersRepository</name>
    <message>
        <source>Server</source>
        <translation>服务器</translation>
    </message>
</context>
<context>
    <name>ServersUiController</name>
    <message>
        <source>Legacy API v1 configs are no longer supported. Remove this server to continue.</source>
        <translation>旧版 API v1 配置已不再受支持。请移除此服务器以继续。</translation>
    </message>
    <message>
        <source>Use the remove action to delete this legacy config.</source>
        <translation>请使用移除操作删除此旧版配置。</translation>
    </message>
    <message>
        <source>The server name could not be saved</source>
        <translation>无法保存服务器名称</translation>
    </message>
</context>
<context>
    <name>SettingsSaveFlow</name>
    <message>
        <source>Unable change settings while there is an active connection</source>
        <translation>存在活动连接时无法更改设置</translation>
    </message>
    <message>
        <source>Save settings?</source>
        <translation>要保存设置吗？</translation>
    </message>
    <message>
        <source>All users with whom you shared a connection with will no longer be able to connect to it.</source>
        <translation>您与之分享过连接的所有用户都将无法再连接。</translation>
    </message>
    <message>
        <source>Only the settings for this device will be changed</source>
        <translation>仅会更改此设备的设置</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>SettingsUiController</name>
    <message>
        <source>All settings have been reset to default values</source>
        <translation>所有设置已恢复为默认值</translation>
    </message>
    <message>
        <source>Primary DNS cannot be empty</source>
        <translation>首选 DNS 不能为空</translation>
    </message>
    <message>
        <source>Enter a valid IPv4 address</source>
        <translation>请输入有效的 IPv4 地址</translation>
    </message>
    <message>
        <source>The service has written no logs to export</source>
        <translation>服务尚未写入可导出的日志</translation>
    </message>
    <message>
        <source>There are no logs to export</source>
        <translation>没有可导出的日志</translation>
    </message>
</context>
<context>
    <name>ShareLinks</name>
    <message>
        <source>SS URI is too short</source>
        <translation>SS URI 过短</translation>
    </message>
    <message>
        <source>Can&apos;t find the colon separator between method and password</source>
        <translation>找不到方法与密码之间的冒号分隔符</translation>
    </message>
    <message>
        <source>Can&apos;t find the at separator between password and hostname</source>
        <translation>找不到密码与主机名之间的 @ 分隔符</translation>
    </message>
    <message>
        <source>Can&apos;t find the colon separator between hostname and port</source>
        <translation>找不到主机名与端口之间的冒号分隔符</translation>
    </message>
    <message>
        <source>Invalid ssd link: should begin with ssd://</source>
        <translation>无效的 ssd 链接：必须以 ssd:// 开头</translation>
    </message>
    <message>
        <source>Invalid ssd link: base64 parse failed</source>
        <translation>无效的 ssd 链接：base64 解析失败</translation>
    </message>
    <message>
        <source>Invalid ssd link: json parse failed</source>
        <translation>无效的 ssd 链接：JSON 解析失败</translation>
    </message>
    <message>
        <source>Invalid ssd link: json: field %1 must exist</source>
        <translation>无效的 ssd 链接：json：字段 %1 必须存在</translation>
    </message>
    <message>
        <source>Invalid ssd link: json: field %1 must be of type &apos;string&apos;</source>
        <translation>无效的 ssd 链接：json：字段 %1 必须为 &apos;string&apos; 类型</translation>
    </message>
    <message>
        <source>Invalid ssd link: json: field %1 must be valid port number</source>
        <translation>无效的 ssd 链接：json：字段 %1 必须是有效的端口号</translation>
    </message>
    <message>
        <source>Invalid ssd link: rc4-md5 encryption is not supported by v2ray-core</source>
        <translation>无效的 ssd 链接：v2ray-core 不支持 rc4-md5 加密</translation>
    </message>
    <message>
        <source>Invalid ssd link: json: field %1 must be an array</source>
        <translation>无效的 ssd 链接：json：字段 %1 必须是数组</translation>
    </message>
    <message>
        <source>Skipping invalid ssd server: server must be an object</source>
        <translation>跳过无效的 ssd 服务器：服务器必须是对象</translation>
    </message>
    <message>
        <source>Skipping invalid ssd server: missing required field %1</source>
        <translation>跳过无效的 ssd 服务器：缺少必填字段 %1</translation>
    </message>
    <message>
        <source>Skipping invalid ssd server: field %1 should be of type &apos;string&apos;</source>
        <translation>跳过无效的 ssd 服务器：字段 %1 应为 &apos;string&apos; 类型</translation>
    </message>
    <message>
        <source>Skipping invalid ssd server: empty host</source>
        <translation>跳过无效的 ssd 服务器：主机为空</translation>
    </message>
    <message>
        <source>VLESS link should start with vless://</source>
        <translation>VLESS 链接应以 vless:// 开头</translation>
    </message>
    <message>
        <source>link parse failed: %1</source>
        <translation>链接解析失败：%1</translation>
    </message>
    <message>
        <source>empty host</source>
        <translation>主机为空</translation>
    </message>
    <message>
        <source>missing uuid</source>
        <translation>缺少 uuid</translation>
    </message>
    <message>
        <source>%1 does not exist.</source>
        <translation>%1 不存在。</translation>
    </message>
    <message>
        <source>VMess string should start with &apos;vmess://&apos;</source>
        <translation>VMess 字符串应以 &apos;vmess://&apos; 开头</translation>
    </message>
    <message>
        <source>VMess string should be a valid base64 string</source>
        <translation>VMess 字符串应为有效的 base64 字符串</translation>
    </message>
    <message>
        <source>JSON should not be empty</source>
        <translation>JSON 不能为空</translation>
    </message>
    <message>
        <source>invalid port</source>
        <translation>端口无效</translation>
    </message>
    <message>
        <source>vmess:// url is invalid</source>
        <translation>vmess:// 网址无效</translation>
    </message>
    <message>
        <source>Invalid streamSettings protocol: </source>
        <translation>无效的 streamSettings 协议：</translation>
    </message>
</context>
<context>
    <name>ShareLinks::detail</name>
    <message>
        <source>empty host</source>
        <translation>主机为空</translation>
    </message>
    <message>
        <source>missing port</source>
        <translation>缺少端口</translation>
    </message>
    <message>
        <source>invalid port</source>
        <translation>端口无效</translation>
    </message>
</context>
<context>
    <name>SubscriptionExpiredDrawer</name>
    <message>
        <source> subscription has expired</source>
        <translation> 订阅已过期</translation>
    </message>
    <message>
        <source>Renew</source>
        <translation>续订</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>支持</translation>
    </message>
</context>
<context>
    <name>SubscriptionUiController</name>
    <message>
        <source>Enter the digits from the image to continue</source>
        <translation>请输入图片中的数字以继续</translation>
    </message>
    <message>
        <source>%1 installed successfully.</source>
        <translation>%1 安装成功。</translation>
    </message>
    <message>
        <source>API config reloaded</source>
        <translation>API 配置已重新加载</translation>
    </message>
    <message>
        <source>Successfully changed the country of connection to %1</source>
        <translation>已成功将连接国家/地区更改为 %1</translation>
    </message>
    <message>
        <source>This email address has already been used to activate a trial. If you like the service, you can upgrade to Premium</source>
        <translation>此电子邮件地址已被用于激活试用。如果您喜欢此服务，可以升级到 Premium</translation>
    </message>
    <message>
        <source>Api config removed</source>
        <translation>API 配置已移除</translation>
    </message>
    <message>
        <source>Server &apos;%1&apos; was removed</source>
        <translation>服务器“%1”已移除</translation>
    </message>
</context>
<context>
    <name>SystemController</name>
    <message>
        <source>A folder of that name is there</source>
        <translation>那里已有同名文件夹</translation>
    </message>
    <message>
        <source>The folder does not exist</source>
        <translation>文件夹不存在</translation>
    </message>
    <message>
        <source>The folder cannot be written to</source>
        <translation>无法写入该文件夹</translation>
    </message>
    <message>
        <source>The file cannot be written to</source>
        <translation>无法写入该文件</translation>
    </message>
    <message>
        <source>The file could not be written: %1</source>
        <translation>无法写入文件：%1</translation>
    </message>
    <message>
        <source>There is no such folder</source>
        <translation>没有这个文件夹</translation>
    </message>
    <message>
        <source>This folder cannot be read</source>
        <translation>无法读取此文件夹</translation>
    </message>
</context>
<context>
    <name>SystemTrayNotificationHandler</name>
    <message>
        <source>Show</source>
        <translation>显示</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>断开连接</translation>
    </message>
    <message>
        <source>Visit Website</source>
        <translation>访问网站</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
</context>
<context>
    <name>TextFieldWithHeaderType</name>
    <message>
        <source>Show text</source>
        <translation>显示文本</translation>
    </message>
    <message>
        <source>Hide text</source>
        <translation>隐藏文本</translation>
    </message>
</context>
<context>
    <name>UpdateUiController</name>
    <message>
        <source>Failed to load changelog text</source>
        <translation>无法加载更新日志</translation>
    </message>
    <message>
        <source>New version released: %1</source>
        <translation>新版本已发布：%1</translation>
    </message>
    <message>
        <source>New version released: %1 (%2)</source>
        <translation>新版本已发布：%1（%2）</translation>
    </message>
    <message>
        <source>The last check for updates failed: %1</source>
        <translation>上次检查更新失败：%1</translation>
    </message>
</context>
<context>
    <name>VpnProtocol</name>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>已断开</translation>
    </message>
    <message>
        <source>Preparing</source>
        <translation>正在准备</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>正在连接...</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>已连接</translation>
    </message>
    <message>
        <source>Disconnecting...</source>
        <translation>正在断开...</translation>
    </message>
    <message>
        <source>Reconnecting...</source>
        <translation>正在重新连接...</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
</context>
<context>
    <name>XrayConfigModel</name>
    <message>
        <source>Port must be in the range of 1 to 65535</source>
        <translation>端口必须在 1 到 65535 之间</translation>
    </message>
    <message>
        <source>SNI: enter a valid IP address or domain name</source>
        <translation>SNI：请输入有效的 IP 地址或域名</translation>
    </message>
    <message>
        <source>Host: enter a valid IP address or domain name</source>
        <translation>主机：请输入有效的 IP 地址或域名</translation>
    </message>
    <message>
        <source>Path must start with &quot;/&quot;</source>
        <translation>路径必须以“/”开头</translation>
    </message>
</context>
<context>
    <name>XrayConfigSnapshotsModel</name>
    <message>
        <source>The file is too large</source>
        <translation>文件过大</translation>
    </message>
    <message>
        <source>The file cannot be read</source>
        <translation>无法读取文件</translation>
    </message>
    <message>
        <source>Invalid JSON format</source>
        <translation>JSON 格式无效</translation>
    </message>
    <message>
        <source>The settings could not be saved</source>
        <translation>无法保存设置</translation>
    </message>
    <message>
        <source>The settings could not be deleted</source>
        <translation>无法删除设置</translation>
    </message>
</context>
<context>
    <name>main2</name>
    <message>
        <source>This subscription format is no longer supported</source>
        <translation>此订阅格式已不再受支持</translation>
    </message>
    <message>
        <source>This legacy subscription type can no longer be used to connect in this application version.
Remove the server from the app to continue.</source>
        <translation>此旧版订阅类型无法在当前版本的应用中用于连接。
请从应用中移除该服务器以继续。</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Cannot remove server during active connection</source>
        <translation>连接处于活动状态时无法移除服务器</translation>
    </message>
    <message>
        <source>The link could not be opened: %1</source>
        <translation>无法打开链接：%1</translation>
    </message>
    <message>
        <source>The folder could not be opened: %1</source>
        <translation>无法打开文件夹：%1</translation>
    </message>
    <message>
        <source>The file could not be saved: %1
%2</source>
        <translation>无法保存文件：%1
%2</translation>
    </message>
    <message>
        <source>File saved: %1</source>
        <translation>文件已保存：%1</translation>
    </message>
</context>
</TS>
