<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar_EG">
<context>
    <name>ClickWindow</name>
    <message>
        <source>C++ Qt Example</source>
        <translatorcomment>A left-to-right mark (U+200E) follows &quot;C++&quot;, so that its pluses stay to the right of the C.</translatorcomment>
        <translation>مثال Qt بلغة C++‎</translation>
    </message>
    <message>
        <source>Click Me!</source>
        <translation>انقر هنا!</translation>
    </message>
</context>
<context>
    <name>HelloMessage</name>
    <message>
        <source>Message</source>
        <translation>رسالة</translation>
    </message>
    <message>
        <source>Hello from C++!</source>
        <translatorcomment>A left-to-right mark (U+200E) follows &quot;C++&quot;, so that its pluses stay to the right of the C.</translatorcomment>
        <translation>مرحبًا من C++‎!</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <translation>RTL</translation>
    </message>
</context>
</TS>
