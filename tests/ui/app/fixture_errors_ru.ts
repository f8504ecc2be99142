<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>QObject</name>
    <message>
        <source>Server check failed</source>
        <translation>Сбой проверки сервера</translation>
    </message>
    <message>
        <source>ErrorCode: %1. </source>
        <translation>Код ошибки: %1. </translation>
    </message>
</context>
</TS>
