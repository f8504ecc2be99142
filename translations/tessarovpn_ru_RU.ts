<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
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
    <name>HeaderType</name>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
</context>
<context>
    <name>PageHome</name>
    <message>
        <source>Home</source>
        <translation>Главная</translation>
    </message>
</context>
<context>
    <name>PageSettings</name>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardConfigSource</name>
    <message>
        <source>Connection</source>
        <translation>Подключение</translation>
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
    <name>PageShare</name>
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
</context>
</TS>
