<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>AllowedDnsUiController</name>
    <message>
        <source>The address does not look like a valid IP address</source>
        <translation>Адрес не похож на действительный IP-адрес</translation>
    </message>
    <message>
        <source>DNS server already exists: %1</source>
        <translation>DNS-сервер уже есть в списке: %1</translation>
    </message>
    <message>
        <source>New DNS server added: %1</source>
        <translation>Добавлен DNS-сервер: %1</translation>
    </message>
    <message>
        <source>DNS server removed: %1</source>
        <translation>DNS-сервер удалён: %1</translation>
    </message>
    <message>
        <source>The file is larger than 1 MiB: %1</source>
        <translation>Файл больше 1 МиБ: %1</translation>
    </message>
    <message>
        <source>Can&apos;t open file: %1</source>
        <translation>Не удаётся открыть файл: %1</translation>
    </message>
    <message>
        <source>Failed to parse JSON data from file: %1</source>
        <translation>Не удалось разобрать данные JSON из файла: %1</translation>
    </message>
    <message>
        <source>The JSON data is not an array in file: %1</source>
        <translation>Данные JSON в файле не являются массивом: %1</translation>
    </message>
    <message>
        <source>Can&apos;t save the DNS server list</source>
        <translation>Не удаётся сохранить список DNS-серверов</translation>
    </message>
    <message>
        <source>Import completed</source>
        <translation>Импорт завершён</translation>
    </message>
</context>
<context>
    <name>ApiAccountInfoModel</name>
    <message>
        <source>Inactive</source>
        <translation>Неактивна</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Активна</translation>
    </message>
    <message>
        <source>%1 out of %2</source>
        <translation>%1 из %2</translation>
    </message>
</context>
<context>
    <name>ApiServicesModel</name>
    <message>
        <source>&lt;p&gt;&lt;a style=&quot;color: #EB5757;&quot;&gt;Not available in your region. If a protected connection is on, turn it off, return to the previous screen, and try again.&lt;/a&gt;</source>
        <translation>&lt;p&gt;&lt;a style=&quot;color: #EB5757;&quot;&gt;Недоступно в вашем регионе. Если защищённое соединение включено, отключите его, вернитесь на предыдущий экран и попробуйте снова.&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>AppSplitTunnelingUiController</name>
    <message>
        <source>The application has already been added</source>
        <translation>Это приложение уже добавлено</translation>
    </message>
    <message>
        <source>Application added: %1</source>
        <translation>Приложение добавлено: %1</translation>
    </message>
    <message>
        <source>The selected applications have been added</source>
        <translation>Выбранные приложения добавлены</translation>
    </message>
    <message>
        <source>Application removed: %1</source>
        <translation>Приложение удалено: %1</translation>
    </message>
    <message>
        <source>No applications were selected</source>
        <translation>Не выбрано ни одного приложения</translation>
    </message>
</context>
<context>
    <name>BackupRestore</name>
    <message>
        <source>Cannot restore backup settings during active connection</source>
        <translation>Нельзя восстановить настройки из резервной копии во время активного подключения</translation>
    </message>
    <message>
        <source>Open backup file</source>
        <translation>Открыть файл резервной копии</translation>
    </message>
    <message>
        <source>Backup files (*.backup)</source>
        <translation>Файлы резервных копий (*.backup)</translation>
    </message>
</context>
<context>
    <name>CaptchaDialog</name>
    <message>
        <source>Enter the digits from the image to continue</source>
        <translation>Введите цифры с картинки, чтобы продолжить</translation>
    </message>
    <message>
        <source>New image</source>
        <translation>Новая картинка</translation>
    </message>
    <message>
        <source>Digits from the image</source>
        <translation>Цифры с картинки</translation>
    </message>
    <message>
        <source>_ _ _ _ _ _</source>
        <translation>_ _ _ _ _ _</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>ChangelogDrawer</name>
    <message>
        <source>Update</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Пропустить</translation>
    </message>
</context>
<context>
    <name>ClientInfoDrawer</name>
    <message>
        <source>Creation date: %1</source>
        <translation>Дата создания: %1</translation>
    </message>
    <message>
        <source>Latest handshake: %1</source>
        <translation>Последнее рукопожатие: %1</translation>
    </message>
    <message>
        <source>Data received: %1</source>
        <translation>Получено данных: %1</translation>
    </message>
    <message>
        <source>Data sent: %1</source>
        <translation>Отправлено данных: %1</translation>
    </message>
    <message>
        <source>Allowed IPs: %1</source>
        <translation>Разрешённые IP-адреса: %1</translation>
    </message>
    <message>
        <source>Client name cannot be empty</source>
        <translation>Имя клиента не может быть пустым</translation>
    </message>
    <message>
        <source>Client name</source>
        <translation>Имя клиента</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Переименовать</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Revoke</source>
        <translation>Отозвать</translation>
    </message>
</context>
<context>
    <name>ConnectionUiController</name>
    <message>
        <source>Connect</source>
        <translation>Подключиться</translation>
    </message>
    <message>
        <source>Preparing...</source>
        <translation>Подготовка...</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Подключение...</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Подключено</translation>
    </message>
    <message>
        <source>Disconnecting...</source>
        <translation>Отключение...</translation>
    </message>
    <message>
        <source>Reconnecting...</source>
        <translation>Переподключение...</translation>
    </message>
</context>
<context>
    <name>CopyFieldType</name>
    <message>
        <source>Copied</source>
        <translation>Скопировано</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Показать</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Скрыть</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
</context>
<context>
    <name>FileChooserDialog</name>
    <message>
        <source>Up one folder</source>
        <translation>На папку выше</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Папка</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>No files of this kind in this folder</source>
        <translation>В этой папке нет файлов такого типа</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Имя файла</translation>
    </message>
    <message>
        <source>A file of this name is there already: saving replaces it</source>
        <translation>Файл с таким именем уже есть: сохранение заменит его</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>A file of this name is there already. Saving replaces what it holds.</source>
        <translation>Файл с таким именем уже есть. Сохранение заменит его содержимое.</translation>
    </message>
    <message>
        <source>Replace &quot;%1&quot;?</source>
        <translation>Заменить «%1»?</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Заменить</translation>
    </message>
</context>
<context>
    <name>HeaderType</name>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
</context>
<context>
    <name>ImportController</name>
    <message>
        <source>Removed from the imported configuration, because it would open ports, files or local sockets on this computer:</source>
        <translation>Удалено из импортированной конфигурации, потому что это открыло бы порты, файлы или локальные сокеты на этом компьютере:</translation>
    </message>
    <message>
        <source>This configuration contains OpenVPN settings. Such configurations can contain malicious scripts, so add it only if you fully trust its provider. </source>
        <translation>Эта конфигурация содержит настройки OpenVPN. Такие конфигурации могут содержать вредоносные скрипты, поэтому добавляйте её, только если полностью доверяете её поставщику. </translation>
    </message>
    <message>
        <source>In the imported configuration, potentially dangerous lines were found:</source>
        <translation>В импортированной конфигурации найдены потенциально опасные строки:</translation>
    </message>
    <message>
        <source>Lines not known to be harmless in a client configuration are left out when connecting:</source>
        <translation>Строки, о которых неизвестно, что они безвредны в конфигурации клиента, при подключении не используются:</translation>
    </message>
    <message>
        <source>Removed from the imported configuration, because it would reach services on this computer:</source>
        <translation>Удалено из импортированной конфигурации, потому что это обращалось бы к службам на этом компьютере:</translation>
    </message>
    <message>
        <source>Removed from the imported configuration, because it would run programs or set the environment of the core:</source>
        <translation>Удалено из импортированной конфигурации, потому что это запускало бы программы или меняло бы окружение ядра:</translation>
    </message>
    <message>
        <source>Removed from the imported configuration, because it would download files to this computer:</source>
        <translation>Удалено из импортированной конфигурации, потому что это загружало бы файлы на этот компьютер:</translation>
    </message>
    <message>
        <source>Removed from the imported configuration, because it would change the network settings of this computer:</source>
        <translation>Удалено из импортированной конфигурации, потому что это меняло бы сетевые настройки этого компьютера:</translation>
    </message>
    <message>
        <source>Removed from the imported configuration, because this client does not know it or it repeats another member:</source>
        <translation>Удалено из импортированной конфигурации, потому что этот клиент этого не знает или это повторяет другой параметр:</translation>
    </message>
    <message>
        <source>This configuration cannot be added: this client removes parts of it that other parts send traffic through, so traffic would go elsewhere than the configuration says:</source>
        <translation>Эту конфигурацию нельзя добавить: клиент удаляет её части, через которые идёт трафик других частей, и трафик пошёл бы не так, как написано в конфигурации:</translation>
    </message>
</context>
<context>
    <name>InstallUiController</name>
    <message>
        <source>Added to the application: %1.</source>
        <translation>Добавлено в приложение: %1.</translation>
    </message>
    <message>
        <source>Could not be added: %1. %2</source>
        <translation>Не удалось добавить: %1. %2</translation>
    </message>
    <message>
        <source>Another operation is running on the server &apos;%1&apos;. Wait until it has finished.</source>
        <translation>На сервере «%1» выполняется другая операция. Дождитесь её завершения.</translation>
    </message>
    <message>
        <source>The connection to the server is being checked. Wait until it has finished.</source>
        <translation>Идёт проверка подключения к серверу. Дождитесь её завершения.</translation>
    </message>
    <message>
        <source>%1 installed successfully. </source>
        <translation>%1 успешно установлен. </translation>
    </message>
    <message>
        <source>%1 is already installed on the server. </source>
        <translation>%1 уже установлен на сервере. </translation>
    </message>
    <message>
        <source>
Added containers that were already installed on the server</source>
        <translation>
Добавлены контейнеры, которые уже были установлены на сервере</translation>
    </message>
    <message>
        <source>
Already installed containers were found on the server. All installed containers have been added to the application</source>
        <translation>
На сервере найдены уже установленные контейнеры. Все установленные контейнеры добавлены в приложение</translation>
    </message>
    <message>
        <source>Server added successfully</source>
        <translation>Сервер успешно добавлен</translation>
    </message>
    <message>
        <source>Settings updated successfully</source>
        <translation>Настройки успешно обновлены</translation>
    </message>
    <message>
        <source>Server &apos;%1&apos; was removed</source>
        <translation>Сервер «%1» удалён</translation>
    </message>
    <message>
        <source>Disconnect from the server &apos;%1&apos; before rebooting it.</source>
        <translation>Отключитесь от сервера «%1» перед его перезагрузкой.</translation>
    </message>
    <message>
        <source>Server &apos;%1&apos; was rebooted</source>
        <translation>Сервер «%1» перезагружен</translation>
    </message>
    <message>
        <source>All containers from server &apos;%1&apos; have been removed</source>
        <translation>Все контейнеры с сервера «%1» удалены</translation>
    </message>
    <message>
        <source>%1 has been removed from the server &apos;%2&apos;</source>
        <translation>%1 удалён с сервера «%2»</translation>
    </message>
    <message>
        <source>%1 cached profile cleared</source>
        <translation>Сохранённый профиль %1 очищен</translation>
    </message>
    <message>
        <source>The SFTP drive on %1 was disconnected</source>
        <translation>SFTP-диск в %1 отключён</translation>
    </message>
</context>
<context>
    <name>IpSplitTunnelingController</name>
    <message>
        <source>Failed to parse JSON data: %1</source>
        <translation>Не удалось разобрать данные JSON: %1</translation>
    </message>
    <message>
        <source>The JSON data is not an array</source>
        <translation>Данные JSON не являются массивом</translation>
    </message>
</context>
<context>
    <name>IpSplitTunnelingUiController</name>
    <message>
        <source>Enter a valid IP address or domain name</source>
        <translation>Введите корректный IP-адрес или доменное имя</translation>
    </message>
    <message>
        <source>New site added: %1</source>
        <translation>Добавлен сайт: %1</translation>
    </message>
    <message>
        <source>Site removed: %1</source>
        <translation>Сайт удалён: %1</translation>
    </message>
    <message>
        <source>Site list cleared!</source>
        <translation>Список сайтов очищен!</translation>
    </message>
    <message>
        <source>The file is larger than 1 MiB: %1</source>
        <translation>Файл больше 1 МиБ: %1</translation>
    </message>
    <message>
        <source>Can&apos;t open file: %1</source>
        <translation>Не удаётся открыть файл: %1</translation>
    </message>
    <message>
        <source>Import completed</source>
        <translation>Импорт завершён</translation>
    </message>
</context>
<context>
    <name>LogsExport</name>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Logs files (*.log)</source>
        <translation>Файлы логов (*.log)</translation>
    </message>
</context>
<context>
    <name>MtProtoProxySettingsForm</name>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Not deployed</source>
        <translation>Не развёрнут</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>Работает</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Остановлен</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Неизвестно</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>Проверка...</translation>
    </message>
    <message>
        <source>The port is reachable</source>
        <translation>Порт доступен</translation>
    </message>
    <message>
        <source>The port is not reachable</source>
        <translation>Порт недоступен</translation>
    </message>
    <message>
        <source>Telegram is reachable from the server</source>
        <translation>Telegram доступен с сервера</translation>
    </message>
    <message>
        <source>Telegram is not reachable from the server</source>
        <translation>Telegram недоступен с сервера</translation>
    </message>
    <message>
        <source>Clients connected: %1</source>
        <translation>Подключено клиентов: %1</translation>
    </message>
    <message>
        <source>Last configuration refresh: %1</source>
        <translation>Последнее обновление конфигурации: %1</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>No internet access: the settings are locked until the connection is back.</source>
        <translation>Нет доступа к интернету: настройки заблокированы, пока связь не восстановится.</translation>
    </message>
    <message>
        <source>The port must be in the range of 1 to 65535</source>
        <translation>Порт должен быть в диапазоне от 1 до 65535</translation>
    </message>
    <message>
        <source>Enter a valid public host name or IP address</source>
        <translation>Введите корректное публичное имя хоста или IP-адрес</translation>
    </message>
    <message>
        <source>Enter a valid domain name for fake TLS</source>
        <translation>Введите корректное доменное имя для fake TLS</translation>
    </message>
    <message>
        <source>The tag must be %1 hexadecimal digits</source>
        <translation>Тег должен состоять из %1 шестнадцатеричных цифр</translation>
    </message>
    <message>
        <source>Enter a valid IPv4 address</source>
        <translation>Введите корректный IPv4-адрес</translation>
    </message>
    <message>
        <source>Proxy enabled</source>
        <translation>Прокси включён</translation>
    </message>
    <message>
        <source>Updating</source>
        <translation>Обновление</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Public host</source>
        <translation>Публичный хост</translation>
    </message>
    <message>
        <source>Transport mode</source>
        <translation>Режим транспорта</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Стандартный</translation>
    </message>
    <message>
        <source>Fake TLS</source>
        <translation>Fake TLS</translation>
    </message>
    <message>
        <source>Fake TLS domain</source>
        <translation>Домен fake TLS</translation>
    </message>
    <message>
        <source>Workers</source>
        <translation>Рабочие процессы</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Автоматически</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Вручную</translation>
    </message>
    <message>
        <source>Number of workers (1–%1)</source>
        <translation>Число рабочих процессов (1–%1)</translation>
    </message>
    <message>
        <source>For a server behind NAT: its internal and external addresses</source>
        <translation>Для сервера за NAT: его внутренний и внешний адреса</translation>
    </message>
    <message>
        <source>NAT</source>
        <translation>NAT</translation>
    </message>
    <message>
        <source>Internal IP address</source>
        <translation>Внутренний IP-адрес</translation>
    </message>
    <message>
        <source>External IP address</source>
        <translation>Внешний IP-адрес</translation>
    </message>
    <message>
        <source>Advertising tag</source>
        <translation>Рекламный тег</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Имя пользователя</translation>
    </message>
    <message>
        <source>Mask unknown clients as the camouflage site</source>
        <translation>Показывать неизвестным клиентам сайт-маскировку</translation>
    </message>
    <message>
        <source>Use Telegram middle proxies</source>
        <translation>Использовать промежуточные прокси Telegram</translation>
    </message>
    <message>
        <source>TLS emulation</source>
        <translation>Эмуляция TLS</translation>
    </message>
    <message>
        <source>Secrets</source>
        <translation>Секреты</translation>
    </message>
    <message>
        <source>Secret</source>
        <translation>Секрет</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Скопировано</translation>
    </message>
    <message>
        <source>Generate a new secret</source>
        <translation>Создать новый секрет</translation>
    </message>
    <message>
        <source>Additional secret %1</source>
        <translation>Дополнительный секрет %1</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Add a secret</source>
        <translation>Добавить секрет</translation>
    </message>
    <message>
        <source>Sharing</source>
        <translation>Поделиться</translation>
    </message>
    <message>
        <source>Copy the link</source>
        <translation>Копировать ссылку</translation>
    </message>
    <message>
        <source>Diagnostics</source>
        <translation>Диагностика</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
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
        <translation>Защищённое соединение установлено</translation>
    </message>
    <message>
        <source>Protected connection ended</source>
        <translation>Защищённое соединение отключено</translation>
    </message>
</context>
<context>
    <name>PageDeinstalling</name>
    <message>
        <source>Removing services from %1</source>
        <translation>Удаление сервисов с %1</translation>
    </message>
    <message>
        <source>Usually it takes no more than 5 minutes</source>
        <translation>Обычно это занимает не больше 5 минут</translation>
    </message>
</context>
<context>
    <name>PageDevMenu</name>
    <message>
        <source>Dev menu</source>
        <translation>Меню разработчика</translation>
    </message>
    <message>
        <source>Gateway endpoint</source>
        <translation>Адрес шлюза</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Settings saved</source>
        <translation>Настройки сохранены</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Dev gateway environment</source>
        <translation>Тестовое окружение шлюза</translation>
    </message>
</context>
<context>
    <name>PageHome</name>
    <message>
        <source>Unable change server while there is an active connection</source>
        <translation>Нельзя сменить сервер при активном подключении</translation>
    </message>
    <message>
        <source>Unable to disconnect during configuration preparation</source>
        <translation>Нельзя отключиться во время подготовки конфигурации</translation>
    </message>
    <message>
        <source>Logging enabled</source>
        <translation>Логирование включено</translation>
    </message>
    <message>
        <source>Dev gateway enabled</source>
        <translation>Включён тестовый шлюз</translation>
    </message>
    <message>
        <source>Split tunneling enabled</source>
        <translation>Раздельное туннелирование включено</translation>
    </message>
    <message>
        <source>Split tunneling disabled</source>
        <translation>Раздельное туннелирование выключено</translation>
    </message>
    <message>
        <source>Server settings</source>
        <translation>Настройки сервера</translation>
    </message>
    <message>
        <source>Subscription expired. Please renew</source>
        <translation>Подписка истекла. Продлите её</translation>
    </message>
    <message>
        <source>Subscription expiring soon</source>
        <translation>Подписка скоро истекает</translation>
    </message>
    <message>
        <source>Unable change protocol while there is an active connection</source>
        <translation>Нельзя сменить протокол при активном подключении</translation>
    </message>
    <message>
        <source>Unable change protocol while trying to make an active connection</source>
        <translation>Нельзя сменить протокол во время установки подключения</translation>
    </message>
    <message>
        <source>Cannot change protocol during active connection</source>
        <translation>Нельзя сменить протокол во время активного подключения</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>Протокол</translation>
    </message>
</context>
<context>
    <name>PageProtocolOpenVpnSettings</name>
    <message>
        <source>OpenVPN settings</source>
        <translation>Настройки OpenVPN</translation>
    </message>
    <message>
        <source>VPN address subnet</source>
        <translation>Подсеть адресов VPN</translation>
    </message>
    <message>
        <source>Network protocol</source>
        <translation>Сетевой протокол</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Auto-negotiate encryption</source>
        <translation>Автоматический выбор шифрования</translation>
    </message>
    <message>
        <source>Hash</source>
        <translation>Хеш</translation>
    </message>
    <message>
        <source>Cipher</source>
        <translation>Шифр</translation>
    </message>
    <message>
        <source>TLS auth</source>
        <translation>TLS auth</translation>
    </message>
    <message>
        <source>Block DNS requests outside of VPN</source>
        <translation>Блокировать DNS-запросы вне VPN</translation>
    </message>
    <message>
        <source>Additional client configuration commands</source>
        <translation>Дополнительные команды конфигурации клиента</translation>
    </message>
    <message>
        <source>Additional server configuration commands</source>
        <translation>Дополнительные команды конфигурации сервера</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
</context>
<context>
    <name>PageProtocolRaw</name>
    <message>
        <source>Show connection options</source>
        <translation>Показать параметры подключения</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
</context>
<context>
    <name>PageProtocolTwgClientSettings</name>
    <message>
        <source>TessaroWG settings</source>
        <translation>Настройки TessaroWG</translation>
    </message>
    <message>
        <source>MTU</source>
        <translation>MTU</translation>
    </message>
    <message>
        <source>I1 - Special junk packet 1</source>
        <translation>I1 - Специальный мусорный пакет 1</translation>
    </message>
    <message>
        <source>I2 - Special junk packet 2</source>
        <translation>I2 - Специальный мусорный пакет 2</translation>
    </message>
    <message>
        <source>I3 - Special junk packet 3</source>
        <translation>I3 - Специальный мусорный пакет 3</translation>
    </message>
    <message>
        <source>I4 - Special junk packet 4</source>
        <translation>I4 - Специальный мусорный пакет 4</translation>
    </message>
    <message>
        <source>I5 - Special junk packet 5</source>
        <translation>I5 - Специальный мусорный пакет 5</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
</context>
<context>
    <name>PageProtocolTwgSettings</name>
    <message>
        <source>TessaroWG settings</source>
        <translation>Настройки TessaroWG</translation>
    </message>
    <message>
        <source>The values of the H1-H4 fields must be unique</source>
        <translation>Значения полей H1-H4 должны быть уникальными</translation>
    </message>
    <message>
        <source>The values of the S1-S4 fields must not make two packets of the same size</source>
        <translation>Значения полей S1-S4 не должны давать два пакета одинакового размера</translation>
    </message>
    <message>
        <source>Fill in every field with a valid value</source>
        <translation>Заполните все поля корректными значениями</translation>
    </message>
    <message>
        <source>VPN address subnet</source>
        <translation>Подсеть адресов VPN</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Jc - Junk packet count</source>
        <translation>Jc - Количество мусорных пакетов</translation>
    </message>
    <message>
        <source>Jmin - Junk packet minimum size</source>
        <translation>Jmin - Минимальный размер мусорного пакета</translation>
    </message>
    <message>
        <source>Jmax - Junk packet maximum size</source>
        <translation>Jmax - Максимальный размер мусорного пакета</translation>
    </message>
    <message>
        <source>S1 - Init packet junk size</source>
        <translation>S1 - Размер мусора в пакете инициации</translation>
    </message>
    <message>
        <source>S2 - Response packet junk size</source>
        <translation>S2 - Размер мусора в пакете ответа</translation>
    </message>
    <message>
        <source>S3 - Cookie reply packet junk size</source>
        <translation>S3 - Размер мусора в пакете cookie-ответа</translation>
    </message>
    <message>
        <source>S4 - Transport packet junk size</source>
        <translation>S4 - Размер мусора в транспортном пакете</translation>
    </message>
    <message>
        <source>H1 - Init packet magic header</source>
        <translation>H1 - Магический заголовок пакета инициации</translation>
    </message>
    <message>
        <source>H2 - Response packet magic header</source>
        <translation>H2 - Магический заголовок пакета ответа</translation>
    </message>
    <message>
        <source>H3 - Underload packet magic header</source>
        <translation>H3 - Магический заголовок пакета underload</translation>
    </message>
    <message>
        <source>H4 - Transport packet magic header</source>
        <translation>H4 - Магический заголовок транспортного пакета</translation>
    </message>
    <message>
        <source>I1 - Special junk packet 1</source>
        <translation>I1 - Специальный мусорный пакет 1</translation>
    </message>
    <message>
        <source>I2 - Special junk packet 2</source>
        <translation>I2 - Специальный мусорный пакет 2</translation>
    </message>
    <message>
        <source>I3 - Special junk packet 3</source>
        <translation>I3 - Специальный мусорный пакет 3</translation>
    </message>
    <message>
        <source>I4 - Special junk packet 4</source>
        <translation>I4 - Специальный мусорный пакет 4</translation>
    </message>
    <message>
        <source>I5 - Special junk packet 5</source>
        <translation>I5 - Специальный мусорный пакет 5</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
</context>
<context>
    <name>PageProtocolWireGuardClientSettings</name>
    <message>
        <source>WireGuard settings</source>
        <translation>Настройки WireGuard</translation>
    </message>
    <message>
        <source>MTU</source>
        <translation>MTU</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
</context>
<context>
    <name>PageProtocolWireGuardSettings</name>
    <message>
        <source>WireGuard settings</source>
        <translation>Настройки WireGuard</translation>
    </message>
    <message>
        <source>VPN address subnet</source>
        <translation>Подсеть адресов VPN</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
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
        <translation>Нет</translation>
    </message>
</context>
<context>
    <name>PageProtocolXraySecuritySettings</name>
    <message>
        <source>Security</source>
        <translation>Безопасность</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>ALPN</source>
        <translation>ALPN</translation>
    </message>
    <message>
        <source>Fingerprint</source>
        <translation>Отпечаток</translation>
    </message>
    <message>
        <source>Server Name (SNI)</source>
        <translation>Имя сервера (SNI)</translation>
    </message>
</context>
<context>
    <name>PageProtocolXraySettings</name>
    <message>
        <source>XRay settings</source>
        <translation>Настройки XRay</translation>
    </message>
    <message>
        <source>You have read-only access to this server. XRay settings cannot be edited.</source>
        <translation>У вас доступ к этому серверу только для чтения. Настройки XRay изменить нельзя.</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>1–65535</source>
        <translation>1–65535</translation>
    </message>
    <message>
        <source>Transport</source>
        <translation>Транспорт</translation>
    </message>
    <message>
        <source>Security</source>
        <translation>Безопасность</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Flow</source>
        <translation>Flow</translation>
    </message>
    <message>
        <source>Saved settings</source>
        <translation>Сохранённые настройки</translation>
    </message>
    <message>
        <source>Keep these settings on this device and apply them again later</source>
        <translation>Сохраните эти настройки на устройстве, чтобы применить их позже</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Reset settings</source>
        <translation>Сбросить настройки</translation>
    </message>
    <message>
        <source>Settings were reset to defaults. Tap Save to apply them on the server.</source>
        <translation>Настройки сброшены к значениям по умолчанию. Нажмите «Сохранить», чтобы применить их на сервере.</translation>
    </message>
</context>
<context>
    <name>PageProtocolXraySnapshots</name>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>JSON files (*.json)</source>
        <translation>Файлы JSON (*.json)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>Configuration imported successfully</source>
        <translation>Конфигурация успешно импортирована</translation>
    </message>
    <message>
        <source>Failed to import configuration</source>
        <translation>Не удалось импортировать конфигурацию</translation>
    </message>
    <message>
        <source>Copies of the settings kept on this device. Apply one, then save the settings to put it on the server.</source>
        <translation>Копии настроек, хранящиеся на этом устройстве. Примените одну из них, затем сохраните настройки, чтобы перенести её на сервер.</translation>
    </message>
    <message>
        <source>Saved settings</source>
        <translation>Сохранённые настройки</translation>
    </message>
    <message>
        <source>Save current settings</source>
        <translation>Сохранить текущие настройки</translation>
    </message>
    <message>
        <source>Settings saved</source>
        <translation>Настройки сохранены</translation>
    </message>
    <message>
        <source>Import from file</source>
        <translation>Импорт из файла</translation>
    </message>
    <message>
        <source>No saved settings yet</source>
        <translation>Сохранённых настроек пока нет</translation>
    </message>
    <message>
        <source>Settings applied. Tap Save on the XRay settings page to apply them on the server.</source>
        <translation>Настройки применены. Нажмите «Сохранить» на странице настроек XRay, чтобы применить их на сервере.</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Экспорт</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
</context>
<context>
    <name>PageProtocolXrayTransportSettings</name>
    <message>
        <source>Transport</source>
        <translation>Транспорт</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Режим</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Хост</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Путь</translation>
    </message>
    <message>
        <source>Headers template</source>
        <translation>Шаблон заголовков</translation>
    </message>
    <message>
        <source>Uplink HTTP method</source>
        <translation>HTTP-метод отправки</translation>
    </message>
    <message>
        <source>Disable gRPC header</source>
        <translation>Отключить заголовок gRPC</translation>
    </message>
    <message>
        <source>Disable SSE header</source>
        <translation>Отключить заголовок SSE</translation>
    </message>
    <message>
        <source>Session placement</source>
        <translation>Размещение сессии</translation>
    </message>
    <message>
        <source>Session key</source>
        <translation>Ключ сессии</translation>
    </message>
    <message>
        <source>Sequence placement</source>
        <translation>Размещение номера последовательности</translation>
    </message>
    <message>
        <source>Sequence key</source>
        <translation>Ключ номера последовательности</translation>
    </message>
    <message>
        <source>Uplink data placement</source>
        <translation>Размещение отправляемых данных</translation>
    </message>
    <message>
        <source>Uplink data key</source>
        <translation>Ключ отправляемых данных</translation>
    </message>
    <message>
        <source>Uplink chunk size</source>
        <translation>Размер блока отправки</translation>
    </message>
    <message>
        <source>scMaxBufferedPosts</source>
        <translation>scMaxBufferedPosts</translation>
    </message>
    <message>
        <source>scMaxEachPostBytes, minimum</source>
        <translation>scMaxEachPostBytes, минимум</translation>
    </message>
    <message>
        <source>scMaxEachPostBytes, maximum</source>
        <translation>scMaxEachPostBytes, максимум</translation>
    </message>
    <message>
        <source>scMinPostsIntervalMs, minimum</source>
        <translation>scMinPostsIntervalMs, минимум</translation>
    </message>
    <message>
        <source>scMinPostsIntervalMs, maximum</source>
        <translation>scMinPostsIntervalMs, максимум</translation>
    </message>
    <message>
        <source>scStreamUpServerSecs, minimum</source>
        <translation>scStreamUpServerSecs, минимум</translation>
    </message>
    <message>
        <source>scStreamUpServerSecs, maximum</source>
        <translation>scStreamUpServerSecs, максимум</translation>
    </message>
    <message>
        <source>Multiplexing (xmux)</source>
        <translation>Мультиплексирование (xmux)</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Вкл.</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Выкл.</translation>
    </message>
    <message>
        <source>Padding (xPadding)</source>
        <translation>Заполнение (xPadding)</translation>
    </message>
    <message>
        <source>Obfuscation on</source>
        <translation>Обфускация включена</translation>
    </message>
    <message>
        <source>Obfuscation off</source>
        <translation>Обфускация выключена</translation>
    </message>
    <message>
        <source>TTI</source>
        <translation>TTI</translation>
    </message>
    <message>
        <source>Range 10–100, default %1 ms</source>
        <translation>Диапазон 10–100, по умолчанию %1 мс</translation>
    </message>
    <message>
        <source>Uplink capacity</source>
        <translation>Пропускная способность отправки</translation>
    </message>
    <message>
        <source>≥ 0, default %1 MB/s</source>
        <translation>≥ 0, по умолчанию %1 МБ/с</translation>
    </message>
    <message>
        <source>Downlink capacity</source>
        <translation>Пропускная способность приёма</translation>
    </message>
    <message>
        <source>Read buffer size</source>
        <translation>Размер буфера чтения</translation>
    </message>
    <message>
        <source>≥ 1, default %1 MB</source>
        <translation>≥ 1, по умолчанию %1 МБ</translation>
    </message>
    <message>
        <source>Write buffer size</source>
        <translation>Размер буфера записи</translation>
    </message>
    <message>
        <source>Congestion control</source>
        <translation>Управление перегрузкой</translation>
    </message>
</context>
<context>
    <name>PageProtocolXrayXPaddingBytesSettings</name>
    <message>
        <source>Padding bytes</source>
        <translation>Байты заполнения</translation>
    </message>
    <message>
        <source>Minimum padding bytes</source>
        <translation>Минимум байтов заполнения</translation>
    </message>
    <message>
        <source>Maximum padding bytes</source>
        <translation>Максимум байтов заполнения</translation>
    </message>
</context>
<context>
    <name>PageProtocolXrayXPaddingSettings</name>
    <message>
        <source>Padding (xPadding)</source>
        <translation>Заполнение (xPadding)</translation>
    </message>
    <message>
        <source>Padding obfuscation</source>
        <translation>Обфускация заполнения</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Ключ</translation>
    </message>
    <message>
        <source>Header</source>
        <translation>Заголовок</translation>
    </message>
    <message>
        <source>Placement</source>
        <translation>Размещение</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Метод</translation>
    </message>
    <message>
        <source>Padding bytes</source>
        <translation>Байты заполнения</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>По умолчанию</translation>
    </message>
</context>
<context>
    <name>PageProtocolXrayXmuxSettings</name>
    <message>
        <source>Multiplexing (xmux)</source>
        <translation>Мультиплексирование (xmux)</translation>
    </message>
    <message>
        <source>Multiplexing</source>
        <translation>Мультиплексирование</translation>
    </message>
    <message>
        <source>maxConcurrency, minimum</source>
        <translation>maxConcurrency, минимум</translation>
    </message>
    <message>
        <source>maxConcurrency, maximum</source>
        <translation>maxConcurrency, максимум</translation>
    </message>
    <message>
        <source>maxConnections, minimum</source>
        <translation>maxConnections, минимум</translation>
    </message>
    <message>
        <source>maxConnections, maximum</source>
        <translation>maxConnections, максимум</translation>
    </message>
    <message>
        <source>cMaxReuseTimes, minimum</source>
        <translation>cMaxReuseTimes, минимум</translation>
    </message>
    <message>
        <source>cMaxReuseTimes, maximum</source>
        <translation>cMaxReuseTimes, максимум</translation>
    </message>
    <message>
        <source>hMaxRequestTimes, minimum</source>
        <translation>hMaxRequestTimes, минимум</translation>
    </message>
    <message>
        <source>hMaxRequestTimes, maximum</source>
        <translation>hMaxRequestTimes, максимум</translation>
    </message>
    <message>
        <source>hMaxReusableSecs, minimum</source>
        <translation>hMaxReusableSecs, минимум</translation>
    </message>
    <message>
        <source>hMaxReusableSecs, maximum</source>
        <translation>hMaxReusableSecs, максимум</translation>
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
        <translation>Невозможно удалить активный контейнер</translation>
    </message>
    <message>
        <source>DNS service</source>
        <translation>Служба DNS</translation>
    </message>
    <message>
        <source>The DNS service answers only through the VPN tunnel: it is used while connected to this server and cannot be reached from outside.</source>
        <translation>Служба DNS отвечает только через VPN-туннель: она используется при подключении к этому серверу и недоступна извне.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Remove the DNS service from the server?</source>
        <translation>Удалить службу DNS с сервера?</translation>
    </message>
    <message>
        <source>The service will be removed from the server together with its data.</source>
        <translation>Служба будет удалена с сервера вместе с её данными.</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>PageServiceMtProxySettings</name>
    <message>
        <source>MTProxy settings</source>
        <translation>Настройки MTProxy</translation>
    </message>
</context>
<context>
    <name>PageServiceSftpSettings</name>
    <message>
        <source>SFTP settings</source>
        <translation>Настройки SFTP</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Хост</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Имя пользователя</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>To mount the server&apos;s folder as a drive on this computer, press &quot;Mount folder&quot;: it is mounted over SFTP with the values above. A file manager with SFTP support (for example, a file manager of your desktop or an SFTP client) can also open it with the host, port, user name and password shown here.</source>
        <translation>Чтобы подключить папку сервера как диск на этом компьютере, нажмите «Подключить папку»: она подключается по SFTP с указанными выше данными. Файловый менеджер с поддержкой SFTP (например, файловый менеджер вашего рабочего стола или SFTP-клиент) тоже может открыть её с указанными здесь хостом, портом, именем пользователя и паролем.</translation>
    </message>
    <message>
        <source>Mount folder</source>
        <translation>Подключить папку</translation>
    </message>
</context>
<context>
    <name>PageServiceSocksProxySettings</name>
    <message>
        <source>SOCKS5 proxy settings</source>
        <translation>Настройки прокси SOCKS5</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Хост</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Имя пользователя</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Change connection settings</source>
        <translation>Изменить настройки подключения</translation>
    </message>
    <message>
        <source>The port must be in the range of 1 to 65535</source>
        <translation>Порт должен быть в диапазоне от 1 до 65535</translation>
    </message>
    <message>
        <source>Username cannot be empty</source>
        <translation>Имя пользователя не может быть пустым</translation>
    </message>
    <message>
        <source>Password cannot be empty</source>
        <translation>Пароль не может быть пустым</translation>
    </message>
</context>
<context>
    <name>PageServiceTelemtSettings</name>
    <message>
        <source>Telemt settings</source>
        <translation>Настройки Telemt</translation>
    </message>
</context>
<context>
    <name>PageServiceTorWebsiteSettings</name>
    <message>
        <source>Tor website settings</source>
        <translation>Настройки сайта в Tor</translation>
    </message>
    <message>
        <source>Website address</source>
        <translation>Адрес сайта</translation>
    </message>
    <message>
        <source>Use Tor Browser to open this address. The site&apos;s files live on your server; the address changes only when the service is installed again.</source>
        <translation>Откройте этот адрес в Tor Browser. Файлы сайта хранятся на вашем сервере; адрес меняется только при повторной установке службы.</translation>
    </message>
</context>
<context>
    <name>PageSettings</name>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Servers</source>
        <translation>Серверы</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Соединение</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>Приложение</translation>
    </message>
    <message>
        <source>News &amp; Notifications</source>
        <translation>Новости и уведомления</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Резервная копия</translation>
    </message>
    <message>
        <source>About Quenvar</source>
        <translation>О Quenvar</translation>
    </message>
    <message>
        <source>Dev console</source>
        <translation>Консоль разработчика</translation>
    </message>
    <message>
        <source>Close application</source>
        <translation>Закрыть приложение</translation>
    </message>
</context>
<context>
    <name>PageSettingsAbout</name>
    <message>
        <source>Quenvar sets up and runs a VPN on your own server, or connects you to a VPN service.</source>
        <translation>Quenvar разворачивает VPN на вашем собственном сервере или подключает вас к VPN-сервису.</translation>
    </message>
    <message>
        <source>About Quenvar</source>
        <translation>О Quenvar</translation>
    </message>
    <message>
        <source>Instructions, news and answers to frequent questions</source>
        <translation>Инструкции, новости и ответы на частые вопросы</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Сайт</translation>
    </message>
    <message>
        <source>How to set up and use the application</source>
        <translation>Как настроить приложение и пользоваться им</translation>
    </message>
    <message>
        <source>Documentation</source>
        <translation>Документация</translation>
    </message>
    <message>
        <source>Software version: %1</source>
        <translation>Версия ПО: %1</translation>
    </message>
    <message>
        <source>Developer mode enabled</source>
        <translation>Режим разработчика включён</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>Проверить обновления</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Политика конфиденциальности</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiAvailableCountries</name>
    <message>
        <source>Unable change server location while trying to make an active connection</source>
        <translation>Нельзя сменить локацию сервера во время попытки подключения</translation>
    </message>
    <message>
        <source>Unable change server location while there is an active connection</source>
        <translation>Нельзя сменить локацию сервера во время активного подключения</translation>
    </message>
    <message>
        <source>Location for connection</source>
        <translation>Локация для подключения</translation>
    </message>
    <message>
        <source>Subscription settings</source>
        <translation>Настройки подписки</translation>
    </message>
    <message>
        <source>Subscription expired. Please renew</source>
        <translation>Подписка истекла. Продлите её</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiDevices</name>
    <message>
        <source>Device unlinked</source>
        <translation>Устройство отвязано</translation>
    </message>
    <message>
        <source>Manage connected devices</source>
        <translation>Управление подключёнными устройствами</translation>
    </message>
    <message>
        <source>Active Devices</source>
        <translation>Активные устройства</translation>
    </message>
    <message>
        <source>Support tag: %1</source>
        <translation>Тег поддержки: %1</translation>
    </message>
    <message>
        <source>Last updated: %1</source>
        <translation>Последнее обновление: %1</translation>
    </message>
    <message>
        <source>%1 (current device)</source>
        <translation>%1 (это устройство)</translation>
    </message>
    <message>
        <source>Unlink device %1?</source>
        <translation>Отвязать устройство %1?</translation>
    </message>
    <message>
        <source>The device will be disconnected from your subscription.</source>
        <translation>Устройство будет отвязано от вашей подписки.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiInstructions</name>
    <message>
        <source>How to connect on another device</source>
        <translation>Как подключиться на другом устройстве</translation>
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
        <translation>Роутеры</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiNativeConfigs</name>
    <message>
        <source>Save config</source>
        <translation>Сохранить конфигурацию</translation>
    </message>
    <message>
        <source>Config files (*.conf)</source>
        <translation>Файлы конфигурации (*.conf)</translation>
    </message>
    <message>
        <source>Revoke the configuration file for %1?</source>
        <translation>Отозвать файл конфигурации для %1?</translation>
    </message>
    <message>
        <source>The file will stop working. Generate a new configuration file to connect again.</source>
        <translation>Файл перестанет работать. Чтобы снова подключиться, создайте новый файл конфигурации.</translation>
    </message>
    <message>
        <source>Config revoked</source>
        <translation>Конфигурация отозвана</translation>
    </message>
    <message>
        <source>Configuration files for connecting with other VPN applications</source>
        <translation>Файлы конфигурации для подключения через другие VPN-приложения</translation>
    </message>
    <message>
        <source>Configuration Files</source>
        <translation>Файлы конфигурации</translation>
    </message>
    <message>
        <source>Save the configuration file</source>
        <translation>Сохранить файл конфигурации</translation>
    </message>
    <message>
        <source>Generate a new configuration file</source>
        <translation>Создать новый файл конфигурации</translation>
    </message>
    <message>
        <source>Revoke</source>
        <translation>Отозвать</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiServerInfo</name>
    <message>
        <source>Device unlinked</source>
        <translation>Устройство отвязано</translation>
    </message>
    <message>
        <source>Subscription Status</source>
        <translation>Статус подписки</translation>
    </message>
    <message>
        <source>Valid Until</source>
        <translation>Действует до</translation>
    </message>
    <message>
        <source>Active Connections</source>
        <translation>Активные подключения</translation>
    </message>
    <message>
        <source>Renew subscription</source>
        <translation>Продлить подписку</translation>
    </message>
    <message>
        <source>Subscription Key</source>
        <translation>Ключ подписки</translation>
    </message>
    <message>
        <source>Configuration Files</source>
        <translation>Файлы конфигурации</translation>
    </message>
    <message>
        <source>Active Devices</source>
        <translation>Активные устройства</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Поддержка</translation>
    </message>
    <message>
        <source>How to connect on another device</source>
        <translation>Как подключиться на другом устройстве</translation>
    </message>
    <message>
        <source>Reload API config</source>
        <translation>Перезагрузить конфигурацию API</translation>
    </message>
    <message>
        <source>Reload API config?</source>
        <translation>Перезагрузить конфигурацию API?</translation>
    </message>
    <message>
        <source>The connection configuration will be fetched from the gateway again.</source>
        <translation>Конфигурация подключения будет заново получена от шлюза.</translation>
    </message>
    <message>
        <source>Cannot reload API config during active connection</source>
        <translation>Нельзя перезагрузить конфигурацию API во время активного подключения</translation>
    </message>
    <message>
        <source>Unlink this device</source>
        <translation>Отвязать это устройство</translation>
    </message>
    <message>
        <source>Are you sure you want to unlink this device?</source>
        <translation>Вы уверены, что хотите отвязать это устройство?</translation>
    </message>
    <message>
        <source>This will unlink the device from your subscription. You can reconnect it anytime by pressing &quot;Reload API config&quot;.</source>
        <translation>Устройство будет отвязано от вашей подписки. Вы можете снова подключить его в любой момент, нажав «Перезагрузить конфигурацию API».</translation>
    </message>
    <message>
        <source>Cannot unlink device during active connection</source>
        <translation>Нельзя отвязать устройство во время активного подключения</translation>
    </message>
    <message>
        <source>Remove from application</source>
        <translation>Удалить из приложения</translation>
    </message>
    <message>
        <source>Remove %1 from the application?</source>
        <translation>Удалить %1 из приложения?</translation>
    </message>
    <message>
        <source>The subscription stays active; the server can be added again later.</source>
        <translation>Подписка остаётся активной; сервер можно будет добавить снова позже.</translation>
    </message>
    <message>
        <source>Cannot remove server during active connection</source>
        <translation>Нельзя удалить сервер во время активного подключения</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiSubscriptionKey</name>
    <message>
        <source>Subscription Key</source>
        <translation>Ключ подписки</translation>
    </message>
    <message>
        <source>Copy key</source>
        <translation>Скопировать ключ</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Скопировано</translation>
    </message>
    <message>
        <source>Save key as a file</source>
        <translation>Сохранить ключ в файл</translation>
    </message>
    <message>
        <source>Config files (*.vpn)</source>
        <translation>Файлы конфигурации (*.vpn)</translation>
    </message>
    <message>
        <source>Show key text</source>
        <translation>Показать текст ключа</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiSupport</name>
    <message>
        <source>Our technical support specialists are ready to help you at any time</source>
        <translation>Наши специалисты технической поддержки готовы помочь вам в любое время</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Поддержка</translation>
    </message>
    <message>
        <source>Telegram</source>
        <translation>Telegram</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Почта</translation>
    </message>
    <message>
        <source>Email Billing &amp; Orders</source>
        <translation>Почта по оплате и заказам</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Сайт</translation>
    </message>
    <message>
        <source>Support tag</source>
        <translation>Тег поддержки</translation>
    </message>
</context>
<context>
    <name>PageSettingsAppSplitTunneling</name>
    <message>
        <source>Open executable file</source>
        <translation>Открыть исполняемый файл</translation>
    </message>
    <message>
        <source>Executable files (*)</source>
        <translation>Исполняемые файлы (*)</translation>
    </message>
    <message>
        <source>Cannot change split tunneling settings during active connection</source>
        <translation>Нельзя изменить настройки раздельного туннелирования при активном соединении</translation>
    </message>
    <message>
        <source>App-based split tunneling</source>
        <translation>Раздельное туннелирование по приложениям</translation>
    </message>
    <message>
        <source>Split tunneling</source>
        <translation>Раздельное туннелирование</translation>
    </message>
    <message>
        <source>Only the listed applications go through the VPN</source>
        <translation>Только приложения из списка идут через VPN</translation>
    </message>
    <message>
        <source>The listed applications go around the VPN</source>
        <translation>Приложения из списка идут в обход VPN</translation>
    </message>
    <message>
        <source>Add application</source>
        <translation>Добавить приложение</translation>
    </message>
    <message>
        <source>Choose from installed applications</source>
        <translation>Выбрать из установленных приложений</translation>
    </message>
    <message>
        <source>Installed applications</source>
        <translation>Установленные приложения</translation>
    </message>
    <message>
        <source>Add selected</source>
        <translation>Добавить выбранные</translation>
    </message>
</context>
<context>
    <name>PageSettingsApplication</name>
    <message>
        <source>Cannot reset settings during active connection</source>
        <translation>Нельзя сбросить настройки при активном соединении</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>Приложение</translation>
    </message>
    <message>
        <source>The application window may be captured in screenshots and screen recordings</source>
        <translation>Окно приложения может попадать на снимки и записи экрана</translation>
    </message>
    <message>
        <source>Allow application screenshots</source>
        <translation>Разрешить снимки экрана приложения</translation>
    </message>
    <message>
        <source>Mark the settings tab when there is unread news</source>
        <translation>Отмечать вкладку настроек, когда есть непрочитанные новости</translation>
    </message>
    <message>
        <source>Enable notifications</source>
        <translation>Включить уведомления</translation>
    </message>
    <message>
        <source>Launch the application every time the device starts</source>
        <translation>Запускать приложение при каждом включении устройства</translation>
    </message>
    <message>
        <source>Auto start</source>
        <translation>Автозапуск</translation>
    </message>
    <message>
        <source>Connect to VPN on application start</source>
        <translation>Подключаться к VPN при запуске приложения</translation>
    </message>
    <message>
        <source>Auto connect</source>
        <translation>Автоподключение</translation>
    </message>
    <message>
        <source>Launch the application minimized</source>
        <translation>Запускать приложение свёрнутым</translation>
    </message>
    <message>
        <source>Start minimized</source>
        <translation>Запускать свёрнутым</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Включено</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Выключено</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>Логирование</translation>
    </message>
    <message>
        <source>Reset settings and remove all data from the application</source>
        <translation>Сбросить настройки и удалить все данные из приложения</translation>
    </message>
    <message>
        <source>All settings will be reset to default. All installed services will still remain on the server.</source>
        <translation>Все настройки будут сброшены к значениям по умолчанию. Все установленные сервисы останутся на сервере.</translation>
    </message>
    <message>
        <source>Reset settings and remove all data from the application?</source>
        <translation>Сбросить настройки и удалить все данные из приложения?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
</context>
<context>
    <name>PageSettingsBackup</name>
    <message>
        <source>Save backup file</source>
        <translation>Сохранить файл резервной копии</translation>
    </message>
    <message>
        <source>Backup files (*.backup)</source>
        <translation>Файлы резервных копий (*.backup)</translation>
    </message>
    <message>
        <source>The backup holds your servers, their keys and the application settings. Keep the file in a safe place.</source>
        <translation>Резервная копия содержит ваши серверы, их ключи и настройки приложения. Храните файл в надёжном месте.</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Резервная копия</translation>
    </message>
    <message>
        <source>Back up your configuration</source>
        <translation>Сохраните резервную копию конфигурации</translation>
    </message>
    <message>
        <source>You can save your settings to a backup file to restore them the next time you install the application.</source>
        <translation>Вы можете сохранить настройки в файл резервной копии, чтобы восстановить их при следующей установке приложения.</translation>
    </message>
    <message>
        <source>Make a backup</source>
        <translation>Сделать резервную копию</translation>
    </message>
    <message>
        <source>Restore from backup</source>
        <translation>Восстановить из резервной копии</translation>
    </message>
</context>
<context>
    <name>PageSettingsConnection</name>
    <message>
        <source>Connection</source>
        <translation>Соединение</translation>
    </message>
    <message>
        <source>When the DNS service is installed on the server, the connection resolves names through it</source>
        <translation>Если на сервере установлен сервис DNS, соединение разрешает имена через него</translation>
    </message>
    <message>
        <source>Use the server&apos;s DNS</source>
        <translation>Использовать DNS сервера</translation>
    </message>
    <message>
        <source>Used when the server&apos;s DNS is off or not installed</source>
        <translation>Используются, когда DNS сервера выключен или не установлен</translation>
    </message>
    <message>
        <source>DNS servers</source>
        <translation>DNS-серверы</translation>
    </message>
    <message>
        <source>Choose the sites that go through the VPN or around it</source>
        <translation>Выберите сайты, которые идут через VPN или в обход него</translation>
    </message>
    <message>
        <source>Site-based split tunneling</source>
        <translation>Раздельное туннелирование по сайтам</translation>
    </message>
    <message>
        <source>Choose the applications that go through the VPN or around it</source>
        <translation>Выберите приложения, которые идут через VPN или в обход него</translation>
    </message>
    <message>
        <source>App-based split tunneling</source>
        <translation>Раздельное туннелирование по приложениям</translation>
    </message>
    <message>
        <source>Blocks the internet when the VPN connection drops</source>
        <translation>Блокирует интернет, когда соединение VPN обрывается</translation>
    </message>
    <message>
        <source>KillSwitch</source>
        <translation>Аварийное отключение сети</translation>
    </message>
</context>
<context>
    <name>PageSettingsDns</name>
    <message>
        <source>Settings saved</source>
        <translation>Настройки сохранены</translation>
    </message>
    <message>
        <source>Default server does not support custom DNS</source>
        <translation>Сервер по умолчанию не поддерживает пользовательский DNS</translation>
    </message>
    <message>
        <source>If the server&apos;s DNS is off or not installed, the connection uses these DNS servers</source>
        <translation>Если DNS сервера выключен или не установлен, соединение использует эти DNS-серверы</translation>
    </message>
    <message>
        <source>DNS servers</source>
        <translation>DNS-серверы</translation>
    </message>
    <message>
        <source>Primary DNS</source>
        <translation>Основной DNS</translation>
    </message>
    <message>
        <source>Secondary DNS</source>
        <translation>Дополнительный DNS</translation>
    </message>
    <message>
        <source>Restore default</source>
        <translation>Восстановить по умолчанию</translation>
    </message>
    <message>
        <source>Settings have been reset</source>
        <translation>Настройки сброшены</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
</context>
<context>
    <name>PageSettingsKillSwitch</name>
    <message>
        <source>KillSwitch settings cannot be changed during an active connection</source>
        <translation>Настройки аварийного отключения сети нельзя изменить при активном соединении</translation>
    </message>
    <message>
        <source>Blocks all internet traffic when the VPN connection drops, so that nothing leaves the device unprotected</source>
        <translation>Блокирует весь интернет-трафик, когда соединение VPN обрывается, чтобы ничего не покинуло устройство без защиты</translation>
    </message>
    <message>
        <source>KillSwitch</source>
        <translation>Аварийное отключение сети</translation>
    </message>
    <message>
        <source>Enable KillSwitch</source>
        <translation>Включить аварийное отключение сети</translation>
    </message>
    <message>
        <source>Internet access stays blocked even while the VPN is switched off on purpose</source>
        <translation>Доступ в интернет остаётся заблокированным, даже когда VPN выключен намеренно</translation>
    </message>
    <message>
        <source>Strict mode</source>
        <translation>Строгий режим</translation>
    </message>
    <message>
        <source>DNS servers listed here will remain accessible when KillSwitch is active</source>
        <translation>DNS-серверы из этого списка останутся доступны при включённом аварийном отключении сети</translation>
    </message>
    <message>
        <source>DNS Exceptions</source>
        <translation>Исключения DNS</translation>
    </message>
</context>
<context>
    <name>PageSettingsKillSwitchExceptions</name>
    <message>
        <source>Open address file</source>
        <translation>Открыть файл адресов</translation>
    </message>
    <message>
        <source>Address files (*.json)</source>
        <translation>Файлы адресов (*.json)</translation>
    </message>
    <message>
        <source>Save addresses</source>
        <translation>Сохранить адреса</translation>
    </message>
    <message>
        <source>DNS servers listed here will remain accessible when KillSwitch is active</source>
        <translation>DNS-серверы из этого списка останутся доступны при включённом аварийном отключении сети</translation>
    </message>
    <message>
        <source>DNS Exceptions</source>
        <translation>Исключения DNS</translation>
    </message>
    <message>
        <source>IPv4 address</source>
        <translation>IPv4-адрес</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Import / Export addresses</source>
        <translation>Импорт / экспорт адресов</translation>
    </message>
    <message>
        <source>Save address list</source>
        <translation>Сохранить список адресов</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Импорт</translation>
    </message>
    <message>
        <source>The addresses of the file can replace the list or be added to it.</source>
        <translation>Адреса из файла могут заменить список или дополнить его.</translation>
    </message>
    <message>
        <source>Import addresses</source>
        <translation>Импорт адресов</translation>
    </message>
    <message>
        <source>Add imported addresses to existing ones</source>
        <translation>Добавить импортированные адреса к существующим</translation>
    </message>
    <message>
        <source>Replace address list</source>
        <translation>Заменить список адресов</translation>
    </message>
</context>
<context>
    <name>PageSettingsLogging</name>
    <message>
        <source>Logs help to find the cause of a problem. They are switched off automatically after 14 days, and the log files are deleted.</source>
        <translation>Логи помогают найти причину проблемы. Они выключаются автоматически через 14 дней, а файлы логов удаляются.</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>Логирование</translation>
    </message>
    <message>
        <source>Enable logs</source>
        <translation>Включить логи</translation>
    </message>
    <message>
        <source>Client logs</source>
        <translation>Логи клиента</translation>
    </message>
    <message>
        <source>Open logs folder</source>
        <translation>Открыть папку с логами</translation>
    </message>
    <message>
        <source>Export logs</source>
        <translation>Экспортировать логи</translation>
    </message>
    <message>
        <source>Service logs</source>
        <translation>Логи сервиса</translation>
    </message>
    <message>
        <source>Clear logs</source>
        <translation>Очистить логи</translation>
    </message>
    <message>
        <source>The log files of the application and of the service will be deleted.</source>
        <translation>Файлы логов приложения и сервиса будут удалены.</translation>
    </message>
    <message>
        <source>Clear logs?</source>
        <translation>Очистить логи?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Logs have been cleaned up</source>
        <translation>Логи очищены</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
</context>
<context>
    <name>PageSettingsNewsDetail</name>
    <message>
        <source>Update</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Пропустить</translation>
    </message>
</context>
<context>
    <name>PageSettingsNewsNotifications</name>
    <message>
        <source>No news yet</source>
        <translation>Новостей пока нет</translation>
    </message>
    <message>
        <source>News &amp; Notifications</source>
        <translation>Новости и уведомления</translation>
    </message>
</context>
<context>
    <name>PageSettingsServerData</name>
    <message>
        <source>All installed containers have been added to the application</source>
        <translation>Все установленные контейнеры добавлены в приложение</translation>
    </message>
    <message>
        <source>No new installed containers found</source>
        <translation>Новых установленных контейнеров не найдено</translation>
    </message>
    <message>
        <source>Add to the application the services already installed on the server</source>
        <translation>Добавить в приложение сервисы, уже установленные на сервере</translation>
    </message>
    <message>
        <source>Check the server for previously installed services</source>
        <translation>Проверить сервер на ранее установленные сервисы</translation>
    </message>
    <message>
        <source>Reboot server</source>
        <translation>Перезагрузить сервер</translation>
    </message>
    <message>
        <source>Cannot reboot server during active connection</source>
        <translation>Нельзя перезагрузить сервер во время активного подключения</translation>
    </message>
    <message>
        <source>Do you want to reboot the server?</source>
        <translation>Перезагрузить сервер?</translation>
    </message>
    <message>
        <source>The reboot process may take approximately 30 seconds. Are you sure you wish to proceed?</source>
        <translation>Перезагрузка может занять около 30 секунд. Продолжить?</translation>
    </message>
    <message>
        <source>Cannot remove server during active connection</source>
        <translation>Нельзя удалить сервер во время активного подключения</translation>
    </message>
    <message>
        <source>Clear server from Quenvar software</source>
        <translation>Очистить сервер от программ Quenvar</translation>
    </message>
    <message>
        <source>Do you want to clear server from Quenvar software?</source>
        <translation>Очистить сервер от программ Quenvar?</translation>
    </message>
    <message>
        <source>All users whom you shared a connection with will no longer be able to connect to it.</source>
        <translation>Все пользователи, с которыми вы поделились подключением, больше не смогут к нему подключиться.</translation>
    </message>
    <message>
        <source>Reset API config</source>
        <translation>Сбросить конфигурацию API</translation>
    </message>
    <message>
        <source>Cannot reset API config during active connection</source>
        <translation>Нельзя сбросить конфигурацию API во время активного подключения</translation>
    </message>
    <message>
        <source>Do you want to reset API config?</source>
        <translation>Сбросить конфигурацию API?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
</context>
<context>
    <name>PageSettingsServerInfo</name>
    <message>
        <source>Rename</source>
        <translation>Переименовать</translation>
    </message>
    <message>
        <source>Protocols</source>
        <translation>Протоколы</translation>
    </message>
    <message>
        <source>Services</source>
        <translation>Сервисы</translation>
    </message>
    <message>
        <source>Management</source>
        <translation>Управление</translation>
    </message>
    <message>
        <source>Server name cannot be empty</source>
        <translation>Имя сервера не может быть пустым</translation>
    </message>
    <message>
        <source>Server name</source>
        <translation>Имя сервера</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
</context>
<context>
    <name>PageSettingsServerProtocol</name>
    <message>
        <source>This protocol is no longer supported.</source>
        <translation>Этот протокол больше не поддерживается.</translation>
    </message>
    <message>
        <source>Server settings</source>
        <translation>Настройки сервера</translation>
    </message>
    <message>
        <source>Settings for this device</source>
        <translation>Настройки для этого устройства</translation>
    </message>
    <message>
        <source>Show connection options</source>
        <translation>Показать параметры подключения</translation>
    </message>
    <message>
        <source>Clear %1 profile</source>
        <translation>Очистить профиль %1</translation>
    </message>
    <message>
        <source>Unable to clear %1 profile while there is an active connection</source>
        <translation>Нельзя очистить профиль %1 во время активного подключения</translation>
    </message>
    <message>
        <source>Clear %1 profile?</source>
        <translation>Очистить профиль %1?</translation>
    </message>
    <message>
        <source>The connection configuration will be deleted for this device only</source>
        <translation>Конфигурация подключения будет удалена только на этом устройстве</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
</context>
<context>
    <name>PageSettingsServerProtocols</name>
    <message>
        <source>Not installed</source>
        <translation>Не установлен</translation>
    </message>
    <message>
        <source>This protocol is no longer supported.</source>
        <translation>Этот протокол больше не поддерживается.</translation>
    </message>
</context>
<context>
    <name>PageSettingsServerServices</name>
    <message>
        <source>Not installed</source>
        <translation>Не установлен</translation>
    </message>
</context>
<context>
    <name>PageSettingsServersList</name>
    <message>
        <source>Servers</source>
        <translation>Серверы</translation>
    </message>
</context>
<context>
    <name>PageSettingsSplitTunneling</name>
    <message>
        <source>Open sites file</source>
        <translation>Открыть файл сайтов</translation>
    </message>
    <message>
        <source>Sites files (*.json)</source>
        <translation>Файлы сайтов (*.json)</translation>
    </message>
    <message>
        <source>Save sites</source>
        <translation>Сохранить сайты</translation>
    </message>
    <message>
        <source>Cannot change split tunneling settings during active connection</source>
        <translation>Нельзя изменить настройки раздельного туннелирования при активном соединении</translation>
    </message>
    <message>
        <source>Default server does not support split tunneling function</source>
        <translation>Сервер по умолчанию не поддерживает функцию раздельного туннелирования</translation>
    </message>
    <message>
        <source>Site-based split tunneling</source>
        <translation>Раздельное туннелирование по сайтам</translation>
    </message>
    <message>
        <source>Split tunneling</source>
        <translation>Раздельное туннелирование</translation>
    </message>
    <message>
        <source>Only the listed sites go through the VPN</source>
        <translation>Только сайты из списка идут через VPN</translation>
    </message>
    <message>
        <source>The listed sites go around the VPN</source>
        <translation>Сайты из списка идут в обход VPN</translation>
    </message>
    <message>
        <source>Site or IP</source>
        <translation>Сайт или IP</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Импорт</translation>
    </message>
    <message>
        <source>Save site list</source>
        <translation>Сохранить список сайтов</translation>
    </message>
    <message>
        <source>Clear site list</source>
        <translation>Очистить список сайтов</translation>
    </message>
    <message>
        <source>The sites of the file can replace the list or be added to it.</source>
        <translation>Сайты из файла могут заменить список или дополнить его.</translation>
    </message>
    <message>
        <source>Import sites</source>
        <translation>Импорт сайтов</translation>
    </message>
    <message>
        <source>Add imported sites to existing ones</source>
        <translation>Добавить импортированные сайты к существующим</translation>
    </message>
    <message>
        <source>Replace site list</source>
        <translation>Заменить список сайтов</translation>
    </message>
    <message>
        <source>Clear site list?</source>
        <translation>Очистить список сайтов?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
    <message>
        <source>Remove %1 from the site list?</source>
        <translation>Удалить %1 из списка сайтов?</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardApiFreeInfo</name>
    <message>
        <source>Free features</source>
        <translation>Бесплатные возможности</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardApiPremiumInfo</name>
    <message>
        <source>Recommended</source>
        <translation>Рекомендуем</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
    <message>
        <source>Subscribe — %1 for %2</source>
        <translation>Подписаться — %1 за %2</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardApiServicesList</name>
    <message>
        <source>VPN by Tessaro</source>
        <translation>VPN от Tessaro</translation>
    </message>
    <message>
        <source>No services are available right now. Try again later.</source>
        <translation>Сейчас нет доступных сервисов. Попробуйте позже.</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardApiTrialEmail</name>
    <message>
        <source>Enter a valid email address</source>
        <translation>Введите корректный адрес электронной почты</translation>
    </message>
    <message>
        <source>The trial&apos;s details are sent to this address.</source>
        <translation>Данные пробного периода придут на этот адрес.</translation>
    </message>
    <message>
        <source>Create an account</source>
        <translation>Создать аккаунт</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Электронная почта</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardConfigSource</name>
    <message>
        <source>Connection</source>
        <translation>Подключение</translation>
    </message>
    <message>
        <source>Open config file</source>
        <translation>Открыть файл конфигурации</translation>
    </message>
    <message>
        <source>Config files (*.vpn *.ovpn *.conf *.json)</source>
        <translation>Файлы конфигурации (*.vpn *.ovpn *.conf *.json)</translation>
    </message>
    <message>
        <source>Insert key</source>
        <translation>Вставьте ключ</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Вставить</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
    <message>
        <source>Other connection options</source>
        <translation>Другие способы подключения</translation>
    </message>
    <message>
        <source>Connection key</source>
        <translation>Ключ для подключения</translation>
    </message>
    <message>
        <source>File with connection settings</source>
        <translation>Файл с настройками подключения</translation>
    </message>
    <message>
        <source>QR code</source>
        <translation>QR-код</translation>
    </message>
    <message>
        <source>Install the services on your own server over SSH</source>
        <translation>Установка сервисов на ваш собственный сервер по SSH</translation>
    </message>
    <message>
        <source>Self-hosted VPN</source>
        <translation>Свой VPN-сервер</translation>
    </message>
    <message>
        <source>Restore from backup</source>
        <translation>Восстановить из резервной копии</translation>
    </message>
    <message>
        <source>Enable logs</source>
        <translation>Включить логи</translation>
    </message>
    <message>
        <source>Export client logs</source>
        <translation>Сохранить логи клиента</translation>
    </message>
    <message>
        <source>Support tag</source>
        <translation>Тег поддержки</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Скопировано</translation>
    </message>
    <message>
        <source>Pay for a VPN subscription with Kestrune and get a connection key to insert here.</source>
        <translation>Оплатите подписку на VPN через Kestrune и получите ключ подключения, чтобы вставить его сюда.</translation>
    </message>
    <message>
        <source>Opens the Kestrune web site</source>
        <translation>Откроется сайт Kestrune</translation>
    </message>
    <message>
        <source>Ready-made connections from Tessaro</source>
        <translation>Готовые подключения от Tessaro</translation>
    </message>
    <message>
        <source>VPN by Tessaro</source>
        <translation>VPN от Tessaro</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardCredentials</name>
    <message>
        <source>Ip address cannot be empty</source>
        <translation>IP-адрес не может быть пустым</translation>
    </message>
    <message>
        <source>Enter the address in the format 255.255.255.255:88</source>
        <translation>Введите адрес в формате 255.255.255.255:88</translation>
    </message>
    <message>
        <source>Login cannot be empty</source>
        <translation>Логин не может быть пустым</translation>
    </message>
    <message>
        <source>Password/private key cannot be empty</source>
        <translation>Пароль или закрытый ключ не может быть пустым</translation>
    </message>
    <message>
        <source>Configure your server</source>
        <translation>Настройте ваш сервер</translation>
    </message>
    <message>
        <source>Server IP address [:port]</source>
        <translation>IP-адрес сервера [:порт]</translation>
    </message>
    <message>
        <source>SSH Username</source>
        <translation>Имя пользователя SSH</translation>
    </message>
    <message>
        <source>Password or SSH private key</source>
        <translation>Пароль или закрытый SSH-ключ</translation>
    </message>
    <message>
        <source>A private key is pasted whole, from its BEGIN line to its END line; a key protected by a passphrase asks for it when the connection is checked.</source>
        <translation>Закрытый ключ вставляется целиком, от строки BEGIN до строки END; для ключа с парольной фразой она будет запрошена при проверке подключения.</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardEasy</name>
    <message>
        <source>Choose Installation Type</source>
        <translation>Выберите тип установки</translation>
    </message>
    <message>
        <source>Choose a VPN protocol</source>
        <translation>Выберите VPN-протокол</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Вручную</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
    <message>
        <source>Skip setup</source>
        <translation>Пропустить настройку</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardInstalling</name>
    <message>
        <source>The server has already been added to the application</source>
        <translation>Этот сервер уже добавлен в приложение</translation>
    </message>
    <message>
        <source>Installing</source>
        <translation>Установка</translation>
    </message>
    <message>
        <source>The server is busy with another software installing packages. The installation waits until it finishes; you can cancel it.</source>
        <translation>Сервер занят: другая программа устанавливает пакеты. Установка ждёт её завершения; её можно отменить.</translation>
    </message>
    <message>
        <source>Usually it takes no more than 5 minutes</source>
        <translation>Обычно это занимает не больше 5 минут</translation>
    </message>
    <message>
        <source>Cancel installation</source>
        <translation>Отменить установку</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardProtocolSettings</name>
    <message>
        <source>The port must be in the range of 1 to 65535</source>
        <translation>Порт должен быть в диапазоне от 1 до 65535</translation>
    </message>
    <message>
        <source>Installing %1</source>
        <translation>Установка %1</translation>
    </message>
    <message>
        <source>Network protocol</source>
        <translation>Сетевой протокол</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Ports</source>
        <translation>Порты</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Установить</translation>
    </message>
    <message>
        <source>This protocol is no longer supported.</source>
        <translation>Этот протокол больше не поддерживается.</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardProtocols</name>
    <message>
        <source>Choose the protocol to install on the server</source>
        <translation>Выберите протокол для установки на сервер</translation>
    </message>
    <message>
        <source>VPN protocol</source>
        <translation>VPN-протокол</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardQrReader</name>
    <message>
        <source>QR code</source>
        <translation>QR-код</translation>
    </message>
    <message>
        <source>No camera is available on this device. Paste the connection key or open the file with connection settings instead.</source>
        <translation>На этом устройстве нет камеры. Вставьте ключ подключения или откройте файл с настройками подключения.</translation>
    </message>
    <message>
        <source>Other connection options</source>
        <translation>Другие способы подключения</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardStart</name>
    <message>
        <source>Let&apos;s get started</source>
        <translation>Давайте начнём</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardTextKey</name>
    <message>
        <source>A line that starts with vpn://...</source>
        <translation>Строка, которая начинается с vpn://...</translation>
    </message>
    <message>
        <source>Connection key</source>
        <translation>Ключ для подключения</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Ключ</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardViewConfig</name>
    <message>
        <source>New connection</source>
        <translation>Новое подключение</translation>
    </message>
    <message>
        <source>Use connection codes only from sources you trust. Codes from public sources may have been created to intercept your data.</source>
        <translation>Используйте коды подключения только из источников, которым доверяете. Коды из открытых источников могли быть созданы для перехвата ваших данных.</translation>
    </message>
    <message>
        <source>Turn into a TessaroWG connection</source>
        <translation>Превратить в подключение TessaroWG</translation>
    </message>
    <message>
        <source>Collapse content</source>
        <translation>Свернуть содержимое</translation>
    </message>
    <message>
        <source>Show content</source>
        <translation>Показать содержимое</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Подключиться</translation>
    </message>
</context>
<context>
    <name>PageShare</name>
    <message>
        <source>Share</source>
        <translation>Поделиться</translation>
    </message>
    <message>
        <source>Save Quenvar config</source>
        <translation>Сохранить конфигурацию Quenvar</translation>
    </message>
    <message>
        <source>Save OpenVPN config</source>
        <translation>Сохранить конфигурацию OpenVPN</translation>
    </message>
    <message>
        <source>Save WireGuard config</source>
        <translation>Сохранить конфигурацию WireGuard</translation>
    </message>
    <message>
        <source>Save TessaroWG config</source>
        <translation>Сохранить конфигурацию TessaroWG</translation>
    </message>
    <message>
        <source>Save XRay config</source>
        <translation>Сохранить конфигурацию XRay</translation>
    </message>
    <message>
        <source>Connection to </source>
        <translation>Подключение к </translation>
    </message>
    <message>
        <source>File with connection settings to </source>
        <translation>Файл с настройками подключения к </translation>
    </message>
    <message>
        <source>Config revoked</source>
        <translation>Конфигурация отозвана</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Подключение</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Пользователи</translation>
    </message>
    <message>
        <source>User name cannot be empty</source>
        <translation>Имя пользователя не может быть пустым</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Имя пользователя</translation>
    </message>
    <message>
        <source>New client</source>
        <translation>Новый клиент</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Сервер</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>Протокол</translation>
    </message>
    <message>
        <source>Connection format</source>
        <translation>Формат подключения</translation>
    </message>
    <message>
        <source>Quenvar connection key</source>
        <translation>Ключ подключения Quenvar</translation>
    </message>
    <message>
        <source>OpenVPN native format</source>
        <translation>Нативный формат OpenVPN</translation>
    </message>
    <message>
        <source>WireGuard native format</source>
        <translation>Нативный формат WireGuard</translation>
    </message>
    <message>
        <source>TessaroWG native format</source>
        <translation>Нативный формат TessaroWG</translation>
    </message>
    <message>
        <source>XRay native format</source>
        <translation>Нативный формат XRay</translation>
    </message>
    <message>
        <source>Use for your own devices, or share with those you trust to manage the server.</source>
        <translation>Для ваших собственных устройств или для тех, кому вы доверяете управление сервером.</translation>
    </message>
    <message>
        <source>Share full access to the server and VPN</source>
        <translation>Поделиться полным доступом к серверу и VPN</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>Creation date: %1</source>
        <translation>Дата создания: %1</translation>
    </message>
    <message>
        <source>Revoke the config for a user - %1?</source>
        <translation>Отозвать конфигурацию пользователя %1?</translation>
    </message>
    <message>
        <source>The user will no longer be able to connect to your server.</source>
        <translation>Пользователь больше не сможет подключиться к вашему серверу.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
    <message>
        <source>No server can be shared. Add a server of your own to share connections to it.</source>
        <translation>Нет сервера, которым можно поделиться. Добавьте свой сервер, чтобы делиться подключениями к нему.</translation>
    </message>
    <message>
        <source>No protocol on this server can be shared. Install a VPN protocol on the server to share connections to it.</source>
        <translation>На этом сервере нет протокола, которым можно поделиться. Установите на сервер VPN-протокол, чтобы делиться подключениями к нему.</translation>
    </message>
</context>
<context>
    <name>PageShareConnection</name>
    <message>
        <source>Config files (*%1)</source>
        <translation>Файлы конфигурации (*%1)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Скопировано</translation>
    </message>
    <message>
        <source>Copy config string</source>
        <translation>Скопировать строку конфигурации</translation>
    </message>
    <message>
        <source>Save to file</source>
        <translation>Сохранить в файл</translation>
    </message>
    <message>
        <source>Show connection settings</source>
        <translation>Показать настройки подключения</translation>
    </message>
    <message>
        <source>To read the QR code in the Quenvar app, open the &quot;+&quot; tab and choose &quot;QR code&quot;</source>
        <translation>Чтобы считать QR-код в приложении Quenvar, откройте вкладку «+» и выберите «QR-код»</translation>
    </message>
</context>
<context>
    <name>PageShareFullAccess</name>
    <message>
        <source>Quenvar full access to </source>
        <translation>Полный доступ Quenvar к </translation>
    </message>
    <message>
        <source>File with full access settings to </source>
        <translation>Файл с настройками полного доступа к </translation>
    </message>
    <message>
        <source>Save Quenvar config</source>
        <translation>Сохранить конфигурацию Quenvar</translation>
    </message>
    <message>
        <source>Full access to the server and VPN</source>
        <translation>Полный доступ к серверу и VPN</translation>
    </message>
    <message>
        <source>We recommend that you use full access to the server only for your own additional devices.
If you share full access with other people, they can remove and add protocols and services to the server, which will cause the VPN to work incorrectly for all users.</source>
        <translation>Рекомендуем использовать полный доступ к серверу только для ваших собственных дополнительных устройств.
Если вы поделитесь полным доступом с другими людьми, они смогут удалять и добавлять протоколы и сервисы на сервере, из-за чего VPN будет работать некорректно у всех пользователей.</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Сервер</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Поделиться</translation>
    </message>
</context>
<context>
    <name>PageStart</name>
    <message>
        <source>Logging was disabled after 14 days, log files were deleted</source>
        <translation>Логирование отключено через 14 дней, файлы логов удалены</translation>
    </message>
    <message>
        <source>Settings restored from backup file</source>
        <translation>Настройки восстановлены из файла резервной копии</translation>
    </message>
    <message>
        <source>Logging is enabled. Note that logs will be automatically disabled after 14 days, and all log files will be deleted.</source>
        <translation>Логирование включено. Через 14 дней оно отключится автоматически, а все файлы логов будут удалены.</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Главная</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Поделиться</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Add connection</source>
        <translation>Добавить подключение</translation>
    </message>
</context>
<context>
    <name>PassphraseRequestDrawer</name>
    <message>
        <source>Private key passphrase</source>
        <translation>Пароль закрытого ключа</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
</context>
<context>
    <name>PopupType</name>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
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
        <translation>Halvorine — быстрый, современный и безопасный протокол. Он обеспечивает высокую скорость и стабильную работу даже в сложных сетевых условиях.</translation>
    </message>
    <message>
        <source>IPsec</source>
        <translation>IPsec</translation>
    </message>
    <message>
        <source>Website in Tor network</source>
        <translation>Сайт в сети Tor</translation>
    </message>
    <message>
        <source>DNS server</source>
        <translation>DNS-сервер</translation>
    </message>
    <message>
        <source>SFTP file sharing service</source>
        <translation>Файловое хранилище SFTP</translation>
    </message>
    <message>
        <source>SOCKS5 proxy server</source>
        <translation>Прокси-сервер SOCKS5</translation>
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
        <translation>Halvorine — быстрый, современный и безопасный протокол. Он стабильно работает даже в сложных сетевых условиях.</translation>
    </message>
    <message>
        <source>This protocol is no longer supported.</source>
        <translation>Этот протокол больше не поддерживается.</translation>
    </message>
    <message>
        <source>A popular protocol with flexible settings. Keys are exchanged over SSL/TLS.</source>
        <translation>Популярный протокол с гибкими настройками. Для обмена ключами используется SSL/TLS.</translation>
    </message>
    <message>
        <source>Halvorine is a popular protocol with high speed and low power consumption.</source>
        <translation>Halvorine — популярный протокол с высокой скоростью и низким энергопотреблением.</translation>
    </message>
    <message>
        <source>XRay with REALITY disguises protected traffic as web traffic and guards against active probing. It is highly resistant to detection and offers high speed.</source>
        <translation>XRay с REALITY маскирует защищённый трафик под веб-трафик и защищает от активного зондирования. Он очень устойчив к обнаружению и обеспечивает высокую скорость.</translation>
    </message>
    <message>
        <source>IKEv2/IPsec -  Modern stable protocol, a bit faster than others, restores connection after signal loss. It has native support on the latest versions of Android and iOS.</source>
        <translation>IKEv2/IPsec — современный стабильный протокол, немного быстрее других, восстанавливает соединение после потери сигнала. Встроенная поддержка есть в последних версиях Android и iOS.</translation>
    </message>
    <message>
        <source>Deploy a WordPress site on the Tor network in two clicks.</source>
        <translation>Разверните сайт на WordPress в сети Tor в два клика.</translation>
    </message>
    <message>
        <source>Replace the current DNS server with your own. This will increase your privacy level.</source>
        <translation>Замените текущий DNS-сервер своим. Это повысит уровень вашей приватности.</translation>
    </message>
    <message>
        <source>Create a file vault on your server to securely store and transfer files.</source>
        <translation>Создайте на своём сервере файловое хранилище для безопасного хранения и передачи файлов.</translation>
    </message>
    <message>
        <source>Telegram MTProto proxy server</source>
        <translation>Прокси-сервер Telegram MTProto</translation>
    </message>
    <message>
        <source>Telegram MTProto proxy (Telemt, Rust)</source>
        <translation>Прокси Telegram MTProto (Telemt, Rust)</translation>
    </message>
    <message>
        <source>A time-tested protocol with a long record of security audits and very flexible settings. Keys are exchanged over SSL/TLS. Its traffic has a recognisable signature, so deep packet inspection systems can detect and block it.

Features:
* Available on every Halvorine platform
* Normal battery consumption on mobile devices
* Flexible customization for various devices and OS
* Operates over both TCP and UDP protocols</source>
        <translation>Проверенный временем протокол с долгой историей аудитов безопасности и очень гибкими настройками. Для обмена ключами используется SSL/TLS. У его трафика узнаваемая сигнатура, поэтому системы глубокого анализа пакетов (DPI) могут обнаружить и заблокировать его.

Особенности:
* Доступен на всех платформах Halvorine
* Обычное энергопотребление на мобильных устройствах
* Гибкая настройка для разных устройств и ОС
* Работает по протоколам TCP и UDP</translation>
    </message>
    <message>
        <source>A lean modern protocol with a small code base, fast connection set-up and high throughput. Its handshake has a fixed, easily recognised form, so deep packet inspection systems can detect and block it.

Features:
* Available on every Halvorine platform
* Low power consumption on mobile devices
* Minimal configuration required
* Easily detected by DPI systems (susceptible to blocking)
* Operates over UDP protocol</source>
        <translation>Лёгкий современный протокол с небольшой кодовой базой, быстрой установкой соединения и высокой пропускной способностью. Его рукопожатие имеет фиксированную, легко узнаваемую форму, поэтому системы глубокого анализа пакетов (DPI) могут обнаружить и заблокировать его.

Особенности:
* Доступен на всех платформах Halvorine
* Низкое энергопотребление на мобильных устройствах
* Минимум настроек
* Легко обнаруживается системами DPI (подвержен блокировкам)
* Работает по протоколу UDP</translation>
    </message>
    <message>
        <source>A protocol built on the proven WireGuard design that keeps its speed and simplicity and adds traffic obfuscation: packet sizes, headers and junk packets are varied so that the connection does not look like a VPN to deep packet inspection systems.

Features:
* Available on every Halvorine platform
* Low battery consumption on mobile devices
* Minimal settings required
* Undetectable by traffic analysis systems (DPI)
* Operates over UDP protocol</source>
        <translation>Протокол на основе проверенной архитектуры WireGuard: сохраняет её скорость и простоту и добавляет маскировку трафика — размеры пакетов, заголовки и мусорные пакеты меняются, чтобы для систем глубокого анализа пакетов (DPI) соединение не выглядело как VPN.

Особенности:
* Доступен на всех платформах Halvorine
* Низкое энергопотребление на мобильных устройствах
* Минимум настроек
* Не обнаруживается системами анализа трафика (DPI)
* Работает по протоколу UDP</translation>
    </message>
    <message>
        <source>XRay with REALITY makes the connection look like ordinary HTTPS traffic to a well-known web site and answers active probes the way that site would, so deep packet inspection systems find nothing to block.

Features:
* Resistant to active probing and DPI detection
* No special configuration required to disguise traffic
* Highly effective in heavily censored regions
* Minimal battery consumption on devices
* Operates over TCP protocol</source>
        <translation>XRay с REALITY делает соединение похожим на обычный HTTPS-трафик к известному сайту и отвечает на активные проверки так, как ответил бы этот сайт, поэтому системам глубокого анализа пакетов (DPI) нечего блокировать.

Особенности:
* Устойчив к активному зондированию и обнаружению DPI
* Не требует специальной настройки для маскировки трафика
* Высокая эффективность в регионах с жёсткой цензурой
* Минимальное энергопотребление на устройствах
* Работает по протоколу TCP</translation>
    </message>
    <message>
        <source>IKEv2 with IPsec is a modern, stable protocol that re-establishes the connection quickly after a network change or signal loss and is supported natively by most operating systems. Its traffic is easy to recognise, so deep packet inspection systems can detect and block it.

Features:
* In Halvorine available on Windows only
* Low battery consumption on mobile devices
* Minimal configuration required
* Detectable by DPI analysis systems(easily blocked)
* Operates over UDP protocol(ports 500 and 4500)</source>
        <translation>IKEv2 с IPsec — современный стабильный протокол, который быстро восстанавливает соединение после смены сети или потери сигнала и встроен в большинство операционных систем. Его трафик легко распознать, поэтому системы глубокого анализа пакетов (DPI) могут обнаружить и заблокировать его.

Особенности:
* В Halvorine доступен только на Windows
* Низкое энергопотребление на мобильных устройствах
* Минимум настроек
* Обнаруживается системами DPI (легко блокируется)
* Работает по протоколу UDP (порты 500 и 4500)</translation>
    </message>
    <message>
        <source>DNS Service</source>
        <translation>Служба DNS</translation>
    </message>
    <message>
        <source>After installation, a file storage is created on your server. You can reach it with any SFTP client or mount it as a disk on your computer and keep and exchange files securely. See the support section for details.</source>
        <translation>После установки на вашем сервере будет создано файловое хранилище. К нему можно подключиться любым SFTP-клиентом или подключить его как диск на компьютере, чтобы безопасно хранить файлы и обмениваться ими. Подробности — в разделе поддержки.</translation>
    </message>
    <message>
        <source>Telegram MTProto proxy server. Allows Telegram clients to connect through your server using the MTProto protocol. Supports FakeTLS mode for bypassing DPI-based blocking.</source>
        <translation>Прокси-сервер Telegram MTProto. Позволяет клиентам Telegram подключаться через ваш сервер по протоколу MTProto. Поддерживает режим FakeTLS для обхода блокировок на основе DPI.</translation>
    </message>
    <message>
        <source>Telegram MTProto proxy powered by Telemt (Rust). Supports secure and TLS fronting modes with optional traffic masking.</source>
        <translation>Прокси Telegram MTProto на основе Telemt (Rust). Поддерживает режимы secure и TLS fronting с необязательной маскировкой трафика.</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Автоматически</translation>
    </message>
    <message>
        <source>The Halvorine protocol will be installed. It gives high speed and stable operation even in difficult network conditions.</source>
        <translation>Будет установлен протокол Halvorine. Он обеспечивает высокую скорость и стабильную работу даже в сложных сетевых условиях.</translation>
    </message>
    <message>
        <source> (version 2)</source>
        <translation> (версия 2)</translation>
    </message>
    <message>
        <source> (version 1.5)</source>
        <translation> (версия 1.5)</translation>
    </message>
    <message>
        <source>SFTP service</source>
        <translation>Служба SFTP</translation>
    </message>
    <message>
        <source>No error</source>
        <translation>Нет ошибки</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Неизвестная ошибка</translation>
    </message>
    <message>
        <source>Function not implemented</source>
        <translation>Функция не реализована</translation>
    </message>
    <message>
        <source>Background service is not running</source>
        <translation>Фоновая служба не запущена</translation>
    </message>
    <message>
        <source>The selected protocol is not supported on the current platform</source>
        <translation>Выбранный протокол не поддерживается на этой платформе</translation>
    </message>
    <message>
        <source>Server check failed</source>
        <translation>Не удалось проверить сервер</translation>
    </message>
    <message>
        <source>Server port already used. Check for another software</source>
        <translation>Порт сервера уже занят. Проверьте, не использует ли его другая программа</translation>
    </message>
    <message>
        <source>Server error: Docker container missing</source>
        <translation>Ошибка сервера: контейнер Docker отсутствует</translation>
    </message>
    <message>
        <source>Server error: Docker failed</source>
        <translation>Ошибка сервера: сбой Docker</translation>
    </message>
    <message>
        <source>Installation canceled by user</source>
        <translation>Установка отменена пользователем</translation>
    </message>
    <message>
        <source>The user is not a member of the sudo group</source>
        <translation>Пользователь не входит в группу sudo</translation>
    </message>
    <message>
        <source>Server error: Package manager error</source>
        <translation>Ошибка сервера: ошибка менеджера пакетов</translation>
    </message>
    <message>
        <source>The sudo package is not pre-installed on the server</source>
        <translation>Пакет sudo не установлен на сервере</translation>
    </message>
    <message>
        <source>The server user&apos;s home directory is not accessible</source>
        <translation>Домашний каталог пользователя на сервере недоступен</translation>
    </message>
    <message>
        <source>Action not allowed in sudoers</source>
        <translation>Действие не разрешено в sudoers</translation>
    </message>
    <message>
        <source>The user&apos;s password is required</source>
        <translation>Требуется пароль пользователя</translation>
    </message>
    <message>
        <source>Docker error: runc doesn&apos;t work on cgroups v2</source>
        <translation>Ошибка Docker: runc не работает с cgroups v2</translation>
    </message>
    <message>
        <source>Server error: cgroup mountpoint does not exist</source>
        <translation>Ошибка сервера: точка монтирования cgroup не существует</translation>
    </message>
    <message>
        <source>Docker error: The pull rate limit has been reached</source>
        <translation>Ошибка Docker: достигнут лимит частоты загрузок (pull rate limit)</translation>
    </message>
    <message>
        <source>Server error: Linux kernel is too old</source>
        <translation>Ошибка сервера: слишком старое ядро Linux</translation>
    </message>
    <message>
        <source>Server error: invalid or unreadable XRay server configuration</source>
        <translation>Ошибка сервера: конфигурация сервера XRay недействительна или не читается</translation>
    </message>
    <message>
        <source>Server error: XRay server has no VLESS clients</source>
        <translation>Ошибка сервера: у сервера XRay нет клиентов VLESS</translation>
    </message>
    <message>
        <source>Server error: failed to read XRay Reality keys from the server</source>
        <translation>Ошибка сервера: не удалось прочитать ключи XRay Reality с сервера</translation>
    </message>
    <message>
        <source>Server error: The default container runtime available for installation on this server is not supported.
 Install Docker Engine on the server manually and try again.</source>
        <translation>Ошибка сервера: среда выполнения контейнеров, доступная для установки на этом сервере, не поддерживается.
 Установите Docker Engine на сервер вручную и попробуйте снова.</translation>
    </message>
    <message>
        <source>Container runtime error: The container runtime service is not running.
 Check the container runtime service on the server, or wait about a minute and try again.</source>
        <translation>Ошибка среды выполнения контейнеров: служба среды выполнения контейнеров не запущена.
 Проверьте эту службу на сервере или подождите около минуты и попробуйте снова.</translation>
    </message>
    <message>
        <source>SSH request was denied</source>
        <translation>SSH-запрос отклонён</translation>
    </message>
    <message>
        <source>SSH request was interrupted</source>
        <translation>SSH-запрос прерван</translation>
    </message>
    <message>
        <source>SSH internal error</source>
        <translation>Внутренняя ошибка SSH</translation>
    </message>
    <message>
        <source>Invalid private key or invalid passphrase entered</source>
        <translation>Неверный закрытый ключ или неверная парольная фраза</translation>
    </message>
    <message>
        <source>The selected private key format is not supported, use openssh ED25519 key types or PEM key types</source>
        <translation>Выбранный формат закрытого ключа не поддерживается, используйте ключи openssh ED25519 или ключи в формате PEM</translation>
    </message>
    <message>
        <source>Timeout connecting to server</source>
        <translation>Истекло время ожидания подключения к серверу</translation>
    </message>
    <message>
        <source>The connection to the server was lost</source>
        <translation>Соединение с сервером потеряно</translation>
    </message>
    <message>
        <source>The server asks for more than the password at login (for example a one-time code); log in with a key instead</source>
        <translation>При входе сервер запрашивает не только пароль (например, одноразовый код); войдите с помощью ключа</translation>
    </message>
    <message>
        <source>SCP error: Generic failure</source>
        <translation>Ошибка SCP: общий сбой</translation>
    </message>
    <message>
        <source>The OpenVPN configuration file is missing</source>
        <translation>Файл конфигурации открытого протокола отсутствует</translation>
    </message>
    <message>
        <source>OpenVPN management server error</source>
        <translation>Ошибка сервера управления открытым протоколом</translation>
    </message>
    <message>
        <source>The OpenVPN executable is missing</source>
        <translation>Исполняемый файл открытого протокола отсутствует</translation>
    </message>
    <message>
        <source>Halvorine helper service error</source>
        <translation>Ошибка вспомогательной службы Halvorine</translation>
    </message>
    <message>
        <source>Cannot connect: another protected connection is active</source>
        <translation>Не удалось подключиться: активно другое защищённое соединение</translation>
    </message>
    <message>
        <source>Cannot set up the TAP network adapter</source>
        <translation>Не удалось настроить сетевой адаптер TAP</translation>
    </message>
    <message>
        <source>Address pool error: no free addresses left</source>
        <translation>Ошибка пула адресов: нет доступных адресов</translation>
    </message>
    <message>
        <source>OpenSSL failed</source>
        <translation>Ошибка OpenSSL</translation>
    </message>
    <message>
        <source>The config does not contain any containers and credentials for connecting to the server</source>
        <translation>Конфигурация не содержит ни контейнеров, ни учётных данных для подключения к серверу</translation>
    </message>
    <message>
        <source>Unable to open config file</source>
        <translation>Не удалось открыть файл конфигурации</translation>
    </message>
    <message>
        <source>No connection protocols are installed.
 Install a protocol container first</source>
        <translation>Протоколы подключения не установлены.
 Сначала установите контейнер протокола</translation>
    </message>
    <message>
        <source>Backup files cannot be imported here. Use &apos;Restore from backup&apos; instead.</source>
        <translation>Файлы резервных копий нельзя импортировать здесь. Используйте «Восстановить из резервной копии».</translation>
    </message>
    <message>
        <source>Backup file is corrupted or has invalid format</source>
        <translation>Файл резервной копии повреждён или имеет неверный формат</translation>
    </message>
    <message>
        <source>This legacy subscription format is no longer supported</source>
        <translation>Этот устаревший формат подписки больше не поддерживается</translation>
    </message>
    <message>
        <source>This protocol is no longer supported. Please select another protocol or remove this container from the server settings.</source>
        <translation>Этот протокол больше не поддерживается. Выберите другой протокол или удалите этот контейнер в настройках сервера.</translation>
    </message>
    <message>
        <source>Protected connection error</source>
        <translation>Ошибка защищённого соединения</translation>
    </message>
    <message>
        <source>Error when retrieving configuration from API</source>
        <translation>Ошибка при получении конфигурации через API</translation>
    </message>
    <message>
        <source>This config has already been added to the application</source>
        <translation>Эта конфигурация уже добавлена в приложение</translation>
    </message>
    <message>
        <source>In the response from the server, an empty config was received</source>
        <translation>В ответе сервера получена пустая конфигурация</translation>
    </message>
    <message>
        <source>Server response timeout on api request</source>
        <translation>Истекло время ожидания ответа сервера на запрос API</translation>
    </message>
    <message>
        <source>SSL error occurred</source>
        <translation>Произошла ошибка SSL</translation>
    </message>
    <message>
        <source>Missing TGW public key</source>
        <translation>Отсутствует открытый ключ TGW</translation>
    </message>
    <message>
        <source>Failed to decrypt response payload</source>
        <translation>Не удалось расшифровать данные ответа</translation>
    </message>
    <message>
        <source>Missing list of available services</source>
        <translation>Отсутствует список доступных сервисов</translation>
    </message>
    <message>
        <source>The limit of allowed configurations per subscription has been exceeded</source>
        <translation>Превышен лимит конфигураций для одной подписки</translation>
    </message>
    <message>
        <source>A migration error has occurred. Please contact our technical support</source>
        <translation>Произошла ошибка миграции. Обратитесь в нашу техническую поддержку</translation>
    </message>
    <message>
        <source>Please update the application to use this feature</source>
        <translation>Обновите приложение, чтобы использовать эту функцию</translation>
    </message>
    <message>
        <source>Your Halvorine subscription has expired.
 Check your email: renewal instructions were sent there.
 If there is no email, contact support.</source>
        <translation>Срок действия подписки Halvorine истёк.
 Проверьте почту: туда отправлены инструкции по продлению.
 Если письма нет, обратитесь в поддержку.</translation>
    </message>
    <message>
        <source>Unable to process purchase</source>
        <translation>Не удалось обработать покупку</translation>
    </message>
    <message>
        <source>No active subscription found</source>
        <translation>Активная подписка не найдена</translation>
    </message>
    <message>
        <source>No purchased subscriptions found. Please purchase a subscription first</source>
        <translation>Купленные подписки не найдены. Сначала оформите подписку</translation>
    </message>
    <message>
        <source>This email address has already been used to activate a trial</source>
        <translation>Этот адрес электронной почты уже использовался для активации пробного периода</translation>
    </message>
    <message>
        <source>CAPTCHA verification is required</source>
        <translation>Требуется проверка CAPTCHA</translation>
    </message>
    <message>
        <source>CAPTCHA was incorrect. Please try again</source>
        <translation>CAPTCHA введена неверно. Попробуйте снова</translation>
    </message>
    <message>
        <source>CAPTCHA refreshed. Please try again</source>
        <translation>CAPTCHA обновлена. Попробуйте снова</translation>
    </message>
    <message>
        <source>Too many requests. Please try again later</source>
        <translation>Слишком много запросов. Попробуйте позже</translation>
    </message>
    <message>
        <source>QFile error: The file could not be opened</source>
        <translation>Ошибка QFile: не удалось открыть файл</translation>
    </message>
    <message>
        <source>QFile error: An error occurred when reading from the file</source>
        <translation>Ошибка QFile: ошибка при чтении файла</translation>
    </message>
    <message>
        <source>QFile error: The file could not be accessed</source>
        <translation>Ошибка QFile: нет доступа к файлу</translation>
    </message>
    <message>
        <source>QFile error: An unspecified error occurred</source>
        <translation>Ошибка QFile: неизвестная ошибка</translation>
    </message>
    <message>
        <source>QFile error: A fatal error occurred</source>
        <translation>Ошибка QFile: критическая ошибка</translation>
    </message>
    <message>
        <source>QFile error: The operation was aborted</source>
        <translation>Ошибка QFile: операция прервана</translation>
    </message>
    <message>
        <source>Internal error</source>
        <translation>Внутренняя ошибка</translation>
    </message>
    <message>
        <source>ErrorCode: %1. </source>
        <translation>Код ошибки: %1. </translation>
    </message>
    <message>
        <source>Server error: the OpenVPN certificate or key files on the server hold something other than one certificate or key</source>
        <translation>Ошибка сервера: файлы сертификатов или ключей OpenVPN на сервере содержат что-то кроме одного сертификата или ключа</translation>
    </message>
    <message>
        <source>Server error: easy-rsa on the server could not sign the OpenVPN client certificate</source>
        <translation>Ошибка сервера: easy-rsa на сервере не смог подписать сертификат клиента OpenVPN</translation>
    </message>
    <message>
        <source>The config is too large to import: it may be at most 1 MB</source>
        <translation>Конфигурация слишком велика для импорта: допускается не более 1 МБ</translation>
    </message>
    <message>
        <source>This Xray configuration cannot be used: parts of it that this client removes carry traffic of other parts, which would then go elsewhere than the configuration says</source>
        <translation>Эту конфигурацию Xray нельзя использовать: клиент удаляет её части, через которые идёт трафик других частей, и трафик пошёл бы не так, как написано в конфигурации</translation>
    </message>
</context>
<context>
    <name>RemoveContainerButton</name>
    <message>
        <source>Remove %1</source>
        <translation>Удалить %1</translation>
    </message>
    <message>
        <source>Cannot remove active container</source>
        <translation>Нельзя удалить активный контейнер</translation>
    </message>
    <message>
        <source>Remove %1 from server?</source>
        <translation>Удалить %1 с сервера?</translation>
    </message>
    <message>
        <source>All users with whom you shared a connection with will no longer be able to connect to it.</source>
        <translation>Все пользователи, с которыми вы поделились подключением, больше не смогут к нему подключиться.</translation>
    </message>
</context>
<context>
    <name>RemoveServerButton</name>
    <message>
        <source>Cannot remove server during active connection</source>
        <translation>Нельзя удалить сервер во время активного подключения</translation>
    </message>
    <message>
        <source>Remove server from application</source>
        <translation>Удалить сервер из приложения</translation>
    </message>
    <message>
        <source>Do you want to remove the server from application?</source>
        <translation>Удалить сервер из приложения?</translation>
    </message>
    <message>
        <source>All installed services and protocols will still remain on the server.</source>
        <translation>Все установленные сервисы и протоколы останутся на сервере.</translation>
    </message>
</context>
<context>
    <name>SecureServersRepository</name>
    <message>
        <source>Server</source>
        <translation>Сервер</translation>
    </message>
</context>
<context>
    <name>ServersUiController</name>
    <message>
        <source>Legacy API v1 configs are no longer supported. Remove this server to continue.</source>
        <translation>Конфигурации старого API v1 больше не поддерживаются. Удалите этот сервер, чтобы продолжить.</translation>
    </message>
    <message>
        <source>Use the remove action to delete this legacy config.</source>
        <translation>Удалите эту устаревшую конфигурацию кнопкой удаления.</translation>
    </message>
    <message>
        <source>The server name could not be saved</source>
        <translation>Не удалось сохранить имя сервера</translation>
    </message>
</context>
<context>
    <name>SettingsSaveFlow</name>
    <message>
        <source>Unable change settings while there is an active connection</source>
        <translation>Невозможно изменить настройки во время активного подключения</translation>
    </message>
    <message>
        <source>Save settings?</source>
        <translation>Сохранить настройки?</translation>
    </message>
    <message>
        <source>All users with whom you shared a connection with will no longer be able to connect to it.</source>
        <translation>Все пользователи, с которыми вы поделились подключением, больше не смогут к нему подключиться.</translation>
    </message>
    <message>
        <source>Only the settings for this device will be changed</source>
        <translation>Будут изменены только настройки этого устройства</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>SettingsUiController</name>
    <message>
        <source>All settings have been reset to default values</source>
        <translation>Все настройки сброшены к значениям по умолчанию</translation>
    </message>
    <message>
        <source>Primary DNS cannot be empty</source>
        <translation>Основной DNS не может быть пустым</translation>
    </message>
    <message>
        <source>Enter a valid IPv4 address</source>
        <translation>Введите корректный IPv4-адрес</translation>
    </message>
    <message>
        <source>The service has written no logs to export</source>
        <translation>Служба ещё не записала логов для экспорта</translation>
    </message>
    <message>
        <source>There are no logs to export</source>
        <translation>Нет логов для экспорта</translation>
    </message>
</context>
<context>
    <name>ShareLinks</name>
    <message>
        <source>SS URI is too short</source>
        <translation>Слишком короткий URI SS</translation>
    </message>
    <message>
        <source>Can&apos;t find the colon separator between method and password</source>
        <translation>Не найдено двоеточие между методом и паролем</translation>
    </message>
    <message>
        <source>Can&apos;t find the at separator between password and hostname</source>
        <translation>Не найден символ @ между паролем и именем хоста</translation>
    </message>
    <message>
        <source>Can&apos;t find the colon separator between hostname and port</source>
        <translation>Не найдено двоеточие между именем хоста и портом</translation>
    </message>
    <message>
        <source>Invalid ssd link: should begin with ssd://</source>
        <translation>Неверная ссылка ssd: должна начинаться с ssd://</translation>
    </message>
    <message>
        <source>Invalid ssd link: base64 parse failed</source>
        <translation>Неверная ссылка ssd: не удалось разобрать base64</translation>
    </message>
    <message>
        <source>Invalid ssd link: json parse failed</source>
        <translation>Неверная ссылка ssd: не удалось разобрать JSON</translation>
    </message>
    <message>
        <source>Invalid ssd link: json: field %1 must exist</source>
        <translation>Неверная ссылка ssd: json: поле %1 обязательно</translation>
    </message>
    <message>
        <source>Invalid ssd link: json: field %1 must be of type &apos;string&apos;</source>
        <translation>Неверная ссылка ssd: json: поле %1 должно быть типа &apos;string&apos;</translation>
    </message>
    <message>
        <source>Invalid ssd link: json: field %1 must be valid port number</source>
        <translation>Неверная ссылка ssd: json: поле %1 должно быть допустимым номером порта</translation>
    </message>
    <message>
        <source>Invalid ssd link: rc4-md5 encryption is not supported by v2ray-core</source>
        <translation>Неверная ссылка ssd: шифрование rc4-md5 не поддерживается v2ray-core</translation>
    </message>
    <message>
        <source>Invalid ssd link: json: field %1 must be an array</source>
        <translation>Неверная ссылка ssd: json: поле %1 должно быть массивом</translation>
    </message>
    <message>
        <source>Skipping invalid ssd server: server must be an object</source>
        <translation>Пропуск неверного сервера ssd: сервер должен быть объектом</translation>
    </message>
    <message>
        <source>Skipping invalid ssd server: missing required field %1</source>
        <translation>Пропуск неверного сервера ssd: отсутствует обязательное поле %1</translation>
    </message>
    <message>
        <source>Skipping invalid ssd server: field %1 should be of type &apos;string&apos;</source>
        <translation>Пропуск неверного сервера ssd: поле %1 должно быть типа &apos;string&apos;</translation>
    </message>
    <message>
        <source>Skipping invalid ssd server: empty host</source>
        <translation>Пропуск неверного сервера ssd: пустой хост</translation>
    </message>
    <message>
        <source>VLESS link should start with vless://</source>
        <translation>Ссылка VLESS должна начинаться с vless://</translation>
    </message>
    <message>
        <source>link parse failed: %1</source>
        <translation>не удалось разобрать ссылку: %1</translation>
    </message>
    <message>
        <source>empty host</source>
        <translation>пустой хост</translation>
    </message>
    <message>
        <source>missing uuid</source>
        <translation>отсутствует uuid</translation>
    </message>
    <message>
        <source>%1 does not exist.</source>
        <translation>%1 не существует.</translation>
    </message>
    <message>
        <source>VMess string should start with &apos;vmess://&apos;</source>
        <translation>Строка VMess должна начинаться с &apos;vmess://&apos;</translation>
    </message>
    <message>
        <source>VMess string should be a valid base64 string</source>
        <translation>Строка VMess должна быть допустимой строкой base64</translation>
    </message>
    <message>
        <source>JSON should not be empty</source>
        <translation>JSON не должен быть пустым</translation>
    </message>
    <message>
        <source>invalid port</source>
        <translation>неверный порт</translation>
    </message>
    <message>
        <source>vmess:// url is invalid</source>
        <translation>неверный URL vmess://</translation>
    </message>
    <message>
        <source>Invalid streamSettings protocol: </source>
        <translation>Неверный протокол streamSettings: </translation>
    </message>
</context>
<context>
    <name>ShareLinks::detail</name>
    <message>
        <source>empty host</source>
        <translation>пустой хост</translation>
    </message>
    <message>
        <source>missing port</source>
        <translation>отсутствует порт</translation>
    </message>
    <message>
        <source>invalid port</source>
        <translation>неверный порт</translation>
    </message>
</context>
<context>
    <name>SubscriptionExpiredDrawer</name>
    <message>
        <source> subscription has expired</source>
        <translation>: срок подписки истёк</translation>
    </message>
    <message>
        <source>Renew</source>
        <translation>Продлить</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Поддержка</translation>
    </message>
</context>
<context>
    <name>SubscriptionUiController</name>
    <message>
        <source>Enter the digits from the image to continue</source>
        <translation>Введите цифры с картинки, чтобы продолжить</translation>
    </message>
    <message>
        <source>%1 installed successfully.</source>
        <translation>%1 успешно установлен.</translation>
    </message>
    <message>
        <source>API config reloaded</source>
        <translation>Конфигурация API обновлена</translation>
    </message>
    <message>
        <source>Successfully changed the country of connection to %1</source>
        <translation>Страна подключения изменена на %1</translation>
    </message>
    <message>
        <source>This email address has already been used to activate a trial. If you like the service, you can upgrade to Premium</source>
        <translation>Этот адрес почты уже использовался для пробного периода. Если сервис вам понравился, перейдите на Premium</translation>
    </message>
    <message>
        <source>Api config removed</source>
        <translation>Конфигурация API удалена</translation>
    </message>
    <message>
        <source>Server &apos;%1&apos; was removed</source>
        <translation>Сервер «%1» удалён</translation>
    </message>
</context>
<context>
    <name>SystemController</name>
    <message>
        <source>A folder of that name is there</source>
        <translation>Там уже есть папка с таким именем</translation>
    </message>
    <message>
        <source>The folder does not exist</source>
        <translation>Папка не существует</translation>
    </message>
    <message>
        <source>The folder cannot be written to</source>
        <translation>В папку нельзя записывать</translation>
    </message>
    <message>
        <source>The file cannot be written to</source>
        <translation>В файл нельзя записывать</translation>
    </message>
    <message>
        <source>The file could not be written: %1</source>
        <translation>Не удалось записать файл: %1</translation>
    </message>
    <message>
        <source>There is no such folder</source>
        <translation>Такой папки нет</translation>
    </message>
    <message>
        <source>This folder cannot be read</source>
        <translation>Эту папку нельзя прочитать</translation>
    </message>
</context>
<context>
    <name>SystemTrayNotificationHandler</name>
    <message>
        <source>Show</source>
        <translation>Показать</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Подключиться</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Отключиться</translation>
    </message>
    <message>
        <source>Visit Website</source>
        <translation>Перейти на сайт</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Выйти</translation>
    </message>
</context>
<context>
    <name>TextFieldWithHeaderType</name>
    <message>
        <source>Show text</source>
        <translation>Показать текст</translation>
    </message>
    <message>
        <source>Hide text</source>
        <translation>Скрыть текст</translation>
    </message>
</context>
<context>
    <name>UpdateUiController</name>
    <message>
        <source>Failed to load changelog text</source>
        <translation>Не удалось загрузить список изменений</translation>
    </message>
    <message>
        <source>New version released: %1</source>
        <translation>Вышла новая версия: %1</translation>
    </message>
    <message>
        <source>New version released: %1 (%2)</source>
        <translation>Вышла новая версия: %1 (%2)</translation>
    </message>
    <message>
        <source>The last check for updates failed: %1</source>
        <translation>Последняя проверка обновлений не удалась: %1</translation>
    </message>
</context>
<context>
    <name>VpnProtocol</name>
    <message>
        <source>Unknown</source>
        <translation>Неизвестно</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Отключено</translation>
    </message>
    <message>
        <source>Preparing</source>
        <translation>Подготовка</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Подключение...</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Подключено</translation>
    </message>
    <message>
        <source>Disconnecting...</source>
        <translation>Отключение...</translation>
    </message>
    <message>
        <source>Reconnecting...</source>
        <translation>Переподключение...</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
</context>
<context>
    <name>XrayConfigModel</name>
    <message>
        <source>Port must be in the range of 1 to 65535</source>
        <translation>Порт должен быть в диапазоне от 1 до 65535</translation>
    </message>
    <message>
        <source>SNI: enter a valid IP address or domain name</source>
        <translation>SNI: введите действительный IP-адрес или доменное имя</translation>
    </message>
    <message>
        <source>Host: enter a valid IP address or domain name</source>
        <translation>Хост: введите действительный IP-адрес или доменное имя</translation>
    </message>
    <message>
        <source>Path must start with &quot;/&quot;</source>
        <translation>Путь должен начинаться с «/»</translation>
    </message>
</context>
<context>
    <name>XrayConfigSnapshotsModel</name>
    <message>
        <source>The file is too large</source>
        <translation>Файл слишком большой</translation>
    </message>
    <message>
        <source>The file cannot be read</source>
        <translation>Не удаётся прочитать файл</translation>
    </message>
    <message>
        <source>Invalid JSON format</source>
        <translation>Неверный формат JSON</translation>
    </message>
    <message>
        <source>The settings could not be saved</source>
        <translation>Не удалось сохранить настройки</translation>
    </message>
    <message>
        <source>The settings could not be deleted</source>
        <translation>Не удалось удалить настройки</translation>
    </message>
</context>
<context>
    <name>main2</name>
    <message>
        <source>This subscription format is no longer supported</source>
        <translation>Этот формат подписки больше не поддерживается</translation>
    </message>
    <message>
        <source>This legacy subscription type can no longer be used to connect in this application version.
Remove the server from the app to continue.</source>
        <translation>Этот устаревший тип подписки нельзя использовать для подключения в этой версии приложения.
Удалите сервер из приложения, чтобы продолжить.</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Cannot remove server during active connection</source>
        <translation>Нельзя удалить сервер во время активного подключения</translation>
    </message>
    <message>
        <source>The link could not be opened: %1</source>
        <translation>Не удалось открыть ссылку: %1</translation>
    </message>
    <message>
        <source>The folder could not be opened: %1</source>
        <translation>Не удалось открыть папку: %1</translation>
    </message>
    <message>
        <source>The file could not be saved: %1
%2</source>
        <translation>Не удалось сохранить файл: %1
%2</translation>
    </message>
    <message>
        <source>File saved: %1</source>
        <translation>Файл сохранён: %1</translation>
    </message>
</context>
</TS>
