<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hi_IN">
<context>
    <name>AllowedDnsUiController</name>
    <message>
        <source>The address does not look like a valid IP address</source>
        <translation>यह पता मान्य IP पता नहीं लगता</translation>
    </message>
    <message>
        <source>DNS server already exists: %1</source>
        <translation>DNS सर्वर पहले से मौजूद है: %1</translation>
    </message>
    <message>
        <source>New DNS server added: %1</source>
        <translation>नया DNS सर्वर जोड़ा गया: %1</translation>
    </message>
    <message>
        <source>DNS server removed: %1</source>
        <translation>DNS सर्वर हटाया गया: %1</translation>
    </message>
    <message>
        <source>The file is larger than 1 MiB: %1</source>
        <translation>फ़ाइल 1 MiB से बड़ी है: %1</translation>
    </message>
    <message>
        <source>Can&apos;t open file: %1</source>
        <translation>फ़ाइल नहीं खुल सकी: %1</translation>
    </message>
    <message>
        <source>Failed to parse JSON data from file: %1</source>
        <translation>फ़ाइल से JSON डेटा पार्स नहीं हो सका: %1</translation>
    </message>
    <message>
        <source>The JSON data is not an array in file: %1</source>
        <translation>फ़ाइल में JSON डेटा ऐरे नहीं है: %1</translation>
    </message>
    <message>
        <source>Can&apos;t save the DNS server list</source>
        <translation>DNS सर्वर सूची सहेजी नहीं जा सकी</translation>
    </message>
    <message>
        <source>Import completed</source>
        <translation>आयात पूरा हुआ</translation>
    </message>
</context>
<context>
    <name>ApiAccountInfoModel</name>
    <message>
        <source>Inactive</source>
        <translation>निष्क्रिय</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>सक्रिय</translation>
    </message>
    <message>
        <source>%1 out of %2</source>
        <translation>%2 में से %1</translation>
    </message>
</context>
<context>
    <name>ApiServicesModel</name>
    <message>
        <source>&lt;p&gt;&lt;a style=&quot;color: #EB5757;&quot;&gt;Not available in your region. If a protected connection is on, turn it off, return to the previous screen, and try again.&lt;/a&gt;</source>
        <translation>&lt;p&gt;&lt;a style=&quot;color: #EB5757;&quot;&gt;आपके क्षेत्र में उपलब्ध नहीं है। यदि सुरक्षित कनेक्शन चालू है, तो उसे बंद करें, पिछली स्क्रीन पर लौटें और फिर से प्रयास करें।&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>AppSplitTunnelingUiController</name>
    <message>
        <source>The application has already been added</source>
        <translation>यह ऐप्लिकेशन पहले ही जोड़ा जा चुका है</translation>
    </message>
    <message>
        <source>Application added: %1</source>
        <translation>ऐप्लिकेशन जोड़ा गया: %1</translation>
    </message>
    <message>
        <source>The selected applications have been added</source>
        <translation>चुने गए ऐप्लिकेशन जोड़ दिए गए</translation>
    </message>
    <message>
        <source>Application removed: %1</source>
        <translation>ऐप्लिकेशन हटाया गया: %1</translation>
    </message>
    <message>
        <source>No applications were selected</source>
        <translation>कोई ऐप्लिकेशन नहीं चुना गया</translation>
    </message>
</context>
<context>
    <name>BackupRestore</name>
    <message>
        <source>Cannot restore backup settings during active connection</source>
        <translation>सक्रिय कनेक्शन के दौरान बैकअप से सेटिंग्स पुनर्स्थापित नहीं की जा सकतीं</translation>
    </message>
    <message>
        <source>Open backup file</source>
        <translation>बैकअप फ़ाइल खोलें</translation>
    </message>
    <message>
        <source>Backup files (*.backup)</source>
        <translation>बैकअप फ़ाइलें (*.backup)</translation>
    </message>
</context>
<context>
    <name>CaptchaDialog</name>
    <message>
        <source>Enter the digits from the image to continue</source>
        <translation>जारी रखने के लिए चित्र में दिख रहे अंक दर्ज करें</translation>
    </message>
    <message>
        <source>New image</source>
        <translation>नया चित्र</translation>
    </message>
    <message>
        <source>Digits from the image</source>
        <translation>चित्र के अंक</translation>
    </message>
    <message>
        <source>_ _ _ _ _ _</source>
        <translation>_ _ _ _ _ _</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>जारी रखें</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>बंद करें</translation>
    </message>
</context>
<context>
    <name>ChangelogDrawer</name>
    <message>
        <source>Update</source>
        <translation>अपडेट करें</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>छोड़ें</translation>
    </message>
</context>
<context>
    <name>ClientInfoDrawer</name>
    <message>
        <source>Creation date: %1</source>
        <translation>बनाने की तिथि: %1</translation>
    </message>
    <message>
        <source>Latest handshake: %1</source>
        <translation>अंतिम हैंडशेक: %1</translation>
    </message>
    <message>
        <source>Data received: %1</source>
        <translation>प्राप्त डेटा: %1</translation>
    </message>
    <message>
        <source>Data sent: %1</source>
        <translation>भेजा गया डेटा: %1</translation>
    </message>
    <message>
        <source>Allowed IPs: %1</source>
        <translation>अनुमत IP: %1</translation>
    </message>
    <message>
        <source>Client name cannot be empty</source>
        <translation>क्लाइंट का नाम खाली नहीं हो सकता</translation>
    </message>
    <message>
        <source>Client name</source>
        <translation>क्लाइंट का नाम</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>नाम बदलें</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>सहेजें</translation>
    </message>
    <message>
        <source>Revoke</source>
        <translation>एक्सेस रद्द करें</translation>
    </message>
</context>
<context>
    <name>ConnectionUiController</name>
    <message>
        <source>Connect</source>
        <translation>कनेक्ट करें</translation>
    </message>
    <message>
        <source>Preparing...</source>
        <translation>तैयारी हो रही है...</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>कनेक्ट हो रहा है...</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>कनेक्ट है</translation>
    </message>
    <message>
        <source>Disconnecting...</source>
        <translation>डिस्कनेक्ट हो रहा है...</translation>
    </message>
    <message>
        <source>Reconnecting...</source>
        <translation>फिर से कनेक्ट हो रहा है...</translation>
    </message>
</context>
<context>
    <name>CopyFieldType</name>
    <message>
        <source>Copied</source>
        <translation>कॉपी किया गया</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>दिखाएँ</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>छिपाएँ</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>कॉपी करें</translation>
    </message>
</context>
<context>
    <name>FileChooserDialog</name>
    <message>
        <source>Up one folder</source>
        <translation>एक फ़ोल्डर ऊपर</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>फ़ोल्डर</translation>
    </message>
    <message>
        <source>File</source>
        <translation>फ़ाइल</translation>
    </message>
    <message>
        <source>No files of this kind in this folder</source>
        <translation>इस फ़ोल्डर में इस प्रकार की कोई फ़ाइल नहीं है</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>फ़ाइल का नाम</translation>
    </message>
    <message>
        <source>A file of this name is there already: saving replaces it</source>
        <translation>इस नाम की फ़ाइल पहले से है: सहेजने पर वह बदल दी जाएगी</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>रद्द करें</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>सहेजें</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>खोलें</translation>
    </message>
    <message>
        <source>A file of this name is there already. Saving replaces what it holds.</source>
        <translation>इस नाम की फ़ाइल पहले से मौजूद है। सहेजने से उसकी सामग्री बदल जाएगी।</translation>
    </message>
    <message>
        <source>Replace &quot;%1&quot;?</source>
        <translation>&quot;%1&quot; को बदलें?</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>बदलें</translation>
    </message>
</context>
<context>
    <name>HeaderType</name>
    <message>
        <source>Back</source>
        <translation>वापस</translation>
    </message>
</context>
<context>
    <name>ImportController</name>
    <message>
        <source>Removed from the imported configuration, because it would open ports, files or local sockets on this computer:</source>
        <translation>आयात किए गए कॉन्फ़िगरेशन से हटाया गया, क्योंकि यह इस कंप्यूटर पर पोर्ट, फ़ाइलें या लोकल सॉकेट खोलता:</translation>
    </message>
    <message>
        <source>This configuration contains OpenVPN settings. Such configurations can contain malicious scripts, so add it only if you fully trust its provider. </source>
        <translation>इस कॉन्फ़िगरेशन में OpenVPN सेटिंग्स हैं। ऐसे कॉन्फ़िगरेशन में हानिकारक स्क्रिप्ट हो सकती हैं, इसलिए इसे तभी जोड़ें जब आप इसके प्रदाता पर पूरा भरोसा करते हों। </translation>
    </message>
    <message>
        <source>In the imported configuration, potentially dangerous lines were found:</source>
        <translation>आयात किए गए कॉन्फ़िगरेशन में संभावित रूप से खतरनाक पंक्तियाँ मिलीं:</translation>
    </message>
    <message>
        <source>Lines not known to be harmless in a client configuration are left out when connecting:</source>
        <translation>जिन पंक्तियों का क्लाइंट कॉन्फ़िगरेशन में हानिरहित होना ज्ञात नहीं है, वे कनेक्ट करते समय छोड़ दी जाती हैं:</translation>
    </message>
    <message>
        <source>Removed from the imported configuration, because it would reach services on this computer:</source>
        <translation>आयात किए गए कॉन्फ़िगरेशन से हटाया गया, क्योंकि यह इस कंप्यूटर की सेवाओं तक पहुँचता:</translation>
    </message>
    <message>
        <source>Removed from the imported configuration, because it would run programs or set the environment of the core:</source>
        <translation>आयात किए गए कॉन्फ़िगरेशन से हटाया गया, क्योंकि यह प्रोग्राम चलाता या कोर का परिवेश बदलता:</translation>
    </message>
    <message>
        <source>Removed from the imported configuration, because it would download files to this computer:</source>
        <translation>आयात किए गए कॉन्फ़िगरेशन से हटाया गया, क्योंकि यह इस कंप्यूटर पर फ़ाइलें डाउनलोड करता:</translation>
    </message>
    <message>
        <source>Removed from the imported configuration, because it would change the network settings of this computer:</source>
        <translation>आयात किए गए कॉन्फ़िगरेशन से हटाया गया, क्योंकि यह इस कंप्यूटर की नेटवर्क सेटिंग्स बदलता:</translation>
    </message>
    <message>
        <source>Removed from the imported configuration, because this client does not know it or it repeats another member:</source>
        <translation>आयात किए गए कॉन्फ़िगरेशन से हटाया गया, क्योंकि यह क्लाइंट इसे नहीं जानता या यह किसी दूसरे सदस्य को दोहराता है:</translation>
    </message>
    <message>
        <source>This configuration cannot be added: this client removes parts of it that other parts send traffic through, so traffic would go elsewhere than the configuration says:</source>
        <translation>यह कॉन्फ़िगरेशन जोड़ा नहीं जा सकता: यह क्लाइंट इसके वे हिस्से हटाता है जिनसे दूसरे हिस्सों का ट्रैफ़िक जाता है, तो ट्रैफ़िक कॉन्फ़िगरेशन में लिखे से अलग जगह जाता:</translation>
    </message>
</context>
<context>
    <name>InstallUiController</name>
    <message>
        <source>Added to the application: %1.</source>
        <translation>ऐप्लिकेशन में जोड़ा गया: %1.</translation>
    </message>
    <message>
        <source>Could not be added: %1. %2</source>
        <translation>जोड़ा नहीं जा सका: %1. %2</translation>
    </message>
    <message>
        <source>Another operation is running on the server &apos;%1&apos;. Wait until it has finished.</source>
        <translation>सर्वर &apos;%1&apos; पर कोई दूसरी कार्रवाई चल रही है। उसके पूरा होने तक प्रतीक्षा करें।</translation>
    </message>
    <message>
        <source>The connection to the server is being checked. Wait until it has finished.</source>
        <translation>सर्वर से कनेक्शन की जाँच हो रही है। उसके पूरा होने तक प्रतीक्षा करें।</translation>
    </message>
    <message>
        <source>%1 installed successfully. </source>
        <translation>%1 सफलतापूर्वक इंस्टॉल हुआ। </translation>
    </message>
    <message>
        <source>%1 is already installed on the server. </source>
        <translation>%1 सर्वर पर पहले से इंस्टॉल है। </translation>
    </message>
    <message>
        <source>
Added containers that were already installed on the server</source>
        <translation>
सर्वर पर पहले से इंस्टॉल कंटेनर जोड़ दिए गए</translation>
    </message>
    <message>
        <source>
Already installed containers were found on the server. All installed containers have been added to the application</source>
        <translation>
सर्वर पर पहले से इंस्टॉल कंटेनर मिले। सभी इंस्टॉल कंटेनर ऐप्लिकेशन में जोड़ दिए गए हैं</translation>
    </message>
    <message>
        <source>Server added successfully</source>
        <translation>सर्वर सफलतापूर्वक जोड़ा गया</translation>
    </message>
    <message>
        <source>Settings updated successfully</source>
        <translation>सेटिंग्स सफलतापूर्वक अपडेट हुईं</translation>
    </message>
    <message>
        <source>Server &apos;%1&apos; was removed</source>
        <translation>सर्वर &apos;%1&apos; हटा दिया गया</translation>
    </message>
    <message>
        <source>Disconnect from the server &apos;%1&apos; before rebooting it.</source>
        <translation>सर्वर &apos;%1&apos; को रीबूट करने से पहले उससे डिस्कनेक्ट करें।</translation>
    </message>
    <message>
        <source>Server &apos;%1&apos; was rebooted</source>
        <translation>सर्वर &apos;%1&apos; रीबूट हो गया</translation>
    </message>
    <message>
        <source>All containers from server &apos;%1&apos; have been removed</source>
        <translation>सर्वर &apos;%1&apos; से सभी कंटेनर हटा दिए गए</translation>
    </message>
    <message>
        <source>%1 has been removed from the server &apos;%2&apos;</source>
        <translation>%1 को सर्वर &apos;%2&apos; से हटा दिया गया</translation>
    </message>
    <message>
        <source>%1 cached profile cleared</source>
        <translation>%1 की कैश की गई प्रोफ़ाइल साफ़ की गई</translation>
    </message>
    <message>
        <source>The SFTP drive on %1 was disconnected</source>
        <translation>%1 पर SFTP ड्राइव डिस्कनेक्ट हो गई</translation>
    </message>
</context>
<context>
    <name>IpSplitTunnelingController</name>
    <message>
        <source>Failed to parse JSON data: %1</source>
        <translation>JSON डेटा पार्स नहीं हो सका: %1</translation>
    </message>
    <message>
        <source>The JSON data is not an array</source>
        <translation>JSON डेटा ऐरे नहीं है</translation>
    </message>
</context>
<context>
    <name>IpSplitTunnelingUiController</name>
    <message>
        <source>Enter a valid IP address or domain name</source>
        <translation>मान्य IP पता या डोमेन नाम दर्ज करें</translation>
    </message>
    <message>
        <source>New site added: %1</source>
        <translation>नई साइट जोड़ी गई: %1</translation>
    </message>
    <message>
        <source>Site removed: %1</source>
        <translation>साइट हटाई गई: %1</translation>
    </message>
    <message>
        <source>Site list cleared!</source>
        <translation>साइट सूची साफ़ की गई!</translation>
    </message>
    <message>
        <source>The file is larger than 1 MiB: %1</source>
        <translation>फ़ाइल 1 MiB से बड़ी है: %1</translation>
    </message>
    <message>
        <source>Can&apos;t open file: %1</source>
        <translation>फ़ाइल नहीं खुल सकी: %1</translation>
    </message>
    <message>
        <source>Import completed</source>
        <translation>आयात पूरा हुआ</translation>
    </message>
</context>
<context>
    <name>LogsExport</name>
    <message>
        <source>Save</source>
        <translation>सहेजें</translation>
    </message>
    <message>
        <source>Logs files (*.log)</source>
        <translation>लॉग फ़ाइलें (*.log)</translation>
    </message>
</context>
<context>
    <name>MtProtoProxySettingsForm</name>
    <message>
        <source>Error</source>
        <translation>त्रुटि</translation>
    </message>
    <message>
        <source>Not deployed</source>
        <translation>तैनात नहीं</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>चल रहा है</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>रुका हुआ</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>अज्ञात</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>जाँच हो रही है...</translation>
    </message>
    <message>
        <source>The port is reachable</source>
        <translation>पोर्ट तक पहुँचा जा सकता है</translation>
    </message>
    <message>
        <source>The port is not reachable</source>
        <translation>पोर्ट तक नहीं पहुँचा जा सकता</translation>
    </message>
    <message>
        <source>Telegram is reachable from the server</source>
        <translation>सर्वर से Telegram तक पहुँचा जा सकता है</translation>
    </message>
    <message>
        <source>Telegram is not reachable from the server</source>
        <translation>सर्वर से Telegram तक नहीं पहुँचा जा सकता</translation>
    </message>
    <message>
        <source>Clients connected: %1</source>
        <translation>कनेक्टेड क्लाइंट: %1</translation>
    </message>
    <message>
        <source>Last configuration refresh: %1</source>
        <translation>कॉन्फ़िगरेशन का पिछला रीफ़्रेश: %1</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>स्थिति</translation>
    </message>
    <message>
        <source>No internet access: the settings are locked until the connection is back.</source>
        <translation>इंटरनेट कनेक्शन नहीं है: कनेक्शन लौटने तक सेटिंग्स लॉक हैं।</translation>
    </message>
    <message>
        <source>The port must be in the range of 1 to 65535</source>
        <translation>पोर्ट 1 से 65535 के बीच होना चाहिए</translation>
    </message>
    <message>
        <source>Enter a valid public host name or IP address</source>
        <translation>मान्य सार्वजनिक होस्ट नाम या IP पता दर्ज करें</translation>
    </message>
    <message>
        <source>Enter a valid domain name for fake TLS</source>
        <translation>Fake TLS के लिए मान्य डोमेन नाम दर्ज करें</translation>
    </message>
    <message>
        <source>The tag must be %1 hexadecimal digits</source>
        <translation>टैग %1 हेक्साडेसिमल अंकों का होना चाहिए</translation>
    </message>
    <message>
        <source>Enter a valid IPv4 address</source>
        <translation>मान्य IPv4 पता दर्ज करें</translation>
    </message>
    <message>
        <source>Proxy enabled</source>
        <translation>प्रॉक्सी चालू</translation>
    </message>
    <message>
        <source>Updating</source>
        <translation>अपडेट हो रहा है</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>पोर्ट</translation>
    </message>
    <message>
        <source>Public host</source>
        <translation>सार्वजनिक होस्ट</translation>
    </message>
    <message>
        <source>Transport mode</source>
        <translation>ट्रांसपोर्ट मोड</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>मानक</translation>
    </message>
    <message>
        <source>Fake TLS</source>
        <translation>Fake TLS</translation>
    </message>
    <message>
        <source>Fake TLS domain</source>
        <translation>Fake TLS डोमेन</translation>
    </message>
    <message>
        <source>Workers</source>
        <translation>वर्कर</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>स्वचालित</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>मैनुअल</translation>
    </message>
    <message>
        <source>Number of workers (1–%1)</source>
        <translation>वर्कर की संख्या (1–%1)</translation>
    </message>
    <message>
        <source>For a server behind NAT: its internal and external addresses</source>
        <translation>NAT के पीछे के सर्वर के लिए: उसके आंतरिक और बाहरी पते</translation>
    </message>
    <message>
        <source>NAT</source>
        <translation>NAT</translation>
    </message>
    <message>
        <source>Internal IP address</source>
        <translation>आंतरिक IP पता</translation>
    </message>
    <message>
        <source>External IP address</source>
        <translation>बाहरी IP पता</translation>
    </message>
    <message>
        <source>Advertising tag</source>
        <translation>विज्ञापन टैग</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>उपयोगकर्ता नाम</translation>
    </message>
    <message>
        <source>Mask unknown clients as the camouflage site</source>
        <translation>अज्ञात क्लाइंट को छद्म साइट के रूप में दिखाएँ</translation>
    </message>
    <message>
        <source>Use Telegram middle proxies</source>
        <translation>Telegram के मध्यवर्ती प्रॉक्सी का उपयोग करें</translation>
    </message>
    <message>
        <source>TLS emulation</source>
        <translation>TLS अनुकरण</translation>
    </message>
    <message>
        <source>Secrets</source>
        <translation>सीक्रेट</translation>
    </message>
    <message>
        <source>Secret</source>
        <translation>सीक्रेट</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>कॉपी करें</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>कॉपी किया गया</translation>
    </message>
    <message>
        <source>Generate a new secret</source>
        <translation>नया सीक्रेट बनाएँ</translation>
    </message>
    <message>
        <source>Additional secret %1</source>
        <translation>अतिरिक्त सीक्रेट %1</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>हटाएँ</translation>
    </message>
    <message>
        <source>Add a secret</source>
        <translation>सीक्रेट जोड़ें</translation>
    </message>
    <message>
        <source>Sharing</source>
        <translation>साझा करना</translation>
    </message>
    <message>
        <source>Copy the link</source>
        <translation>लिंक कॉपी करें</translation>
    </message>
    <message>
        <source>Diagnostics</source>
        <translation>निदान</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>सहेजें</translation>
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
        <translation>सुरक्षित कनेक्शन स्थापित हुआ</translation>
    </message>
    <message>
        <source>Protected connection ended</source>
        <translation>सुरक्षित कनेक्शन बंद हुआ</translation>
    </message>
</context>
<context>
    <name>PageDeinstalling</name>
    <message>
        <source>Removing services from %1</source>
        <translation>%1 से सेवाएँ हटाई जा रही हैं</translation>
    </message>
    <message>
        <source>Usually it takes no more than 5 minutes</source>
        <translation>आमतौर पर इसमें 5 मिनट से अधिक नहीं लगते</translation>
    </message>
</context>
<context>
    <name>PageDevMenu</name>
    <message>
        <source>Dev menu</source>
        <translation>डेवलपर मेनू</translation>
    </message>
    <message>
        <source>Gateway endpoint</source>
        <translation>गेटवे एंडपॉइंट</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>रीसेट करें</translation>
    </message>
    <message>
        <source>Settings saved</source>
        <translation>सेटिंग्स सहेजी गईं</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>सहेजें</translation>
    </message>
    <message>
        <source>Dev gateway environment</source>
        <translation>डेवलपर गेटवे परिवेश</translation>
    </message>
</context>
<context>
    <name>PageHome</name>
    <message>
        <source>Unable change server while there is an active connection</source>
        <translation>सक्रिय कनेक्शन के दौरान सर्वर नहीं बदला जा सकता</translation>
    </message>
    <message>
        <source>Unable to disconnect during configuration preparation</source>
        <translation>कॉन्फ़िगरेशन की तैयारी के दौरान डिस्कनेक्ट नहीं किया जा सकता</translation>
    </message>
    <message>
        <source>Logging enabled</source>
        <translation>लॉगिंग चालू है</translation>
    </message>
    <message>
        <source>Dev gateway enabled</source>
        <translation>डेवलपर गेटवे चालू है</translation>
    </message>
    <message>
        <source>Split tunneling enabled</source>
        <translation>स्प्लिट टनलिंग चालू है</translation>
    </message>
    <message>
        <source>Split tunneling disabled</source>
        <translation>स्प्लिट टनलिंग बंद है</translation>
    </message>
    <message>
        <source>Server settings</source>
        <translation>सर्वर सेटिंग्स</translation>
    </message>
    <message>
        <source>Subscription expired. Please renew</source>
        <translation>सदस्यता समाप्त हो गई है। कृपया नवीनीकरण करें</translation>
    </message>
    <message>
        <source>Subscription expiring soon</source>
        <translation>सदस्यता जल्द समाप्त होने वाली है</translation>
    </message>
    <message>
        <source>Unable change protocol while there is an active connection</source>
        <translation>सक्रिय कनेक्शन के दौरान प्रोटोकॉल नहीं बदला जा सकता</translation>
    </message>
    <message>
        <source>Unable change protocol while trying to make an active connection</source>
        <translation>कनेक्शन बनाने के प्रयास के दौरान प्रोटोकॉल नहीं बदला जा सकता</translation>
    </message>
    <message>
        <source>Cannot change protocol during active connection</source>
        <translation>सक्रिय कनेक्शन के दौरान प्रोटोकॉल नहीं बदला जा सकता</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>प्रोटोकॉल</translation>
    </message>
</context>
<context>
    <name>PageProtocolOpenVpnSettings</name>
    <message>
        <source>OpenVPN settings</source>
        <translation>OpenVPN सेटिंग्स</translation>
    </message>
    <message>
        <source>VPN address subnet</source>
        <translation>VPN पतों का सबनेट</translation>
    </message>
    <message>
        <source>Network protocol</source>
        <translation>नेटवर्क प्रोटोकॉल</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>पोर्ट</translation>
    </message>
    <message>
        <source>Auto-negotiate encryption</source>
        <translation>एन्क्रिप्शन स्वतः तय करें</translation>
    </message>
    <message>
        <source>Hash</source>
        <translation>हैश</translation>
    </message>
    <message>
        <source>Cipher</source>
        <translation>सिफ़र</translation>
    </message>
    <message>
        <source>TLS auth</source>
        <translation>TLS प्रमाणीकरण</translation>
    </message>
    <message>
        <source>Block DNS requests outside of VPN</source>
        <translation>VPN के बाहर DNS अनुरोध ब्लॉक करें</translation>
    </message>
    <message>
        <source>Additional client configuration commands</source>
        <translation>क्लाइंट कॉन्फ़िगरेशन के अतिरिक्त कमांड</translation>
    </message>
    <message>
        <source>Additional server configuration commands</source>
        <translation>सर्वर कॉन्फ़िगरेशन के अतिरिक्त कमांड</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>सहेजें</translation>
    </message>
</context>
<context>
    <name>PageProtocolRaw</name>
    <message>
        <source>Show connection options</source>
        <translation>कनेक्शन विकल्प दिखाएँ</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>रद्द करें</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>जारी रखें</translation>
    </message>
</context>
<context>
    <name>PageProtocolTwgClientSettings</name>
    <message>
        <source>TessaroWG settings</source>
        <translation>TessaroWG सेटिंग्स</translation>
    </message>
    <message>
        <source>MTU</source>
        <translation>MTU</translation>
    </message>
    <message>
        <source>I1 - Special junk packet 1</source>
        <translation>I1 - विशेष जंक पैकेट 1</translation>
    </message>
    <message>
        <source>I2 - Special junk packet 2</source>
        <translation>I2 - विशेष जंक पैकेट 2</translation>
    </message>
    <message>
        <source>I3 - Special junk packet 3</source>
        <translation>I3 - विशेष जंक पैकेट 3</translation>
    </message>
    <message>
        <source>I4 - Special junk packet 4</source>
        <translation>I4 - विशेष जंक पैकेट 4</translation>
    </message>
    <message>
        <source>I5 - Special junk packet 5</source>
        <translation>I5 - विशेष जंक पैकेट 5</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>सहेजें</translation>
    </message>
</context>
<context>
    <name>PageProtocolTwgSettings</name>
    <message>
        <source>TessaroWG settings</source>
        <translation>TessaroWG सेटिंग्स</translation>
    </message>
    <message>
        <source>The values of the H1-H4 fields must be unique</source>
        <translation>H1-H4 फ़ील्ड के मान अलग-अलग होने चाहिए</translation>
    </message>
    <message>
        <source>The values of the S1-S4 fields must not make two packets of the same size</source>
        <translation>S1-S4 फ़ील्ड के मानों से एक ही आकार के दो पैकेट नहीं बनने चाहिए</translation>
    </message>
    <message>
        <source>Fill in every field with a valid value</source>
        <translation>हर फ़ील्ड में मान्य मान भरें</translation>
    </message>
    <message>
        <source>VPN address subnet</source>
        <translation>VPN पतों का सबनेट</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>पोर्ट</translation>
    </message>
    <message>
        <source>Jc - Junk packet count</source>
        <translation>Jc - जंक पैकेट की संख्या</translation>
    </message>
    <message>
        <source>Jmin - Junk packet minimum size</source>
        <translation>Jmin - जंक पैकेट का न्यूनतम आकार</translation>
    </message>
    <message>
        <source>Jmax - Junk packet maximum size</source>
        <translation>Jmax - जंक पैकेट का अधिकतम आकार</translation>
    </message>
    <message>
        <source>S1 - Init packet junk size</source>
        <translation>S1 - इनिट पैकेट का जंक आकार</translation>
    </message>
    <message>
        <source>S2 - Response packet junk size</source>
        <translation>S2 - रिस्पॉन्स पैकेट का जंक आकार</translation>
    </message>
    <message>
        <source>S3 - Cookie reply packet junk size</source>
        <translation>S3 - कुकी रिप्लाई पैकेट का जंक आकार</translation>
    </message>
    <message>
        <source>S4 - Transport packet junk size</source>
        <translation>S4 - ट्रांसपोर्ट पैकेट का जंक आकार</translation>
    </message>
    <message>
        <source>H1 - Init packet magic header</source>
        <translation>H1 - इनिट पैकेट का मैजिक हेडर</translation>
    </message>
    <message>
        <source>H2 - Response packet magic header</source>
        <translation>H2 - रिस्पॉन्स पैकेट का मैजिक हेडर</translation>
    </message>
    <message>
        <source>H3 - Underload packet magic header</source>
        <translation>H3 - अंडरलोड पैकेट का मैजिक हेडर</translation>
    </message>
    <message>
        <source>H4 - Transport packet magic header</source>
        <translation>H4 - ट्रांसपोर्ट पैकेट का मैजिक हेडर</translation>
    </message>
    <message>
        <source>I1 - Special junk packet 1</source>
        <translation>I1 - विशेष जंक पैकेट 1</translation>
    </message>
    <message>
        <source>I2 - Special junk packet 2</source>
        <translation>I2 - विशेष जंक पैकेट 2</translation>
    </message>
    <message>
        <source>I3 - Special junk packet 3</source>
        <translation>I3 - विशेष जंक पैकेट 3</translation>
    </message>
    <message>
        <source>I4 - Special junk packet 4</source>
        <translation>I4 - विशेष जंक पैकेट 4</translation>
    </message>
    <message>
        <source>I5 - Special junk packet 5</source>
        <translation>I5 - विशेष जंक पैकेट 5</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>सहेजें</translation>
    </message>
</context>
<context>
    <name>PageProtocolWireGuardClientSettings</name>
    <message>
        <source>WireGuard settings</source>
        <translation>WireGuard सेटिंग्स</translation>
    </message>
    <message>
        <source>MTU</source>
        <translation>MTU</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>सहेजें</translation>
    </message>
</context>
<context>
    <name>PageProtocolWireGuardSettings</name>
    <message>
        <source>WireGuard settings</source>
        <translation>WireGuard सेटिंग्स</translation>
    </message>
    <message>
        <source>VPN address subnet</source>
        <translation>VPN पतों का सबनेट</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>पोर्ट</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>सहेजें</translation>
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
        <translation>कोई नहीं</translation>
    </message>
</context>
<context>
    <name>PageProtocolXraySecuritySettings</name>
    <message>
        <source>Security</source>
        <translation>सुरक्षा</translation>
    </message>
    <message>
        <source>None</source>
        <translation>कोई नहीं</translation>
    </message>
    <message>
        <source>ALPN</source>
        <translation>ALPN</translation>
    </message>
    <message>
        <source>Fingerprint</source>
        <translation>फ़िंगरप्रिंट</translation>
    </message>
    <message>
        <source>Server Name (SNI)</source>
        <translation>सर्वर नाम (SNI)</translation>
    </message>
</context>
<context>
    <name>PageProtocolXraySettings</name>
    <message>
        <source>XRay settings</source>
        <translation>XRay सेटिंग्स</translation>
    </message>
    <message>
        <source>You have read-only access to this server. XRay settings cannot be edited.</source>
        <translation>इस सर्वर पर आपके पास केवल पढ़ने की अनुमति है। XRay सेटिंग्स संपादित नहीं की जा सकतीं।</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>पोर्ट</translation>
    </message>
    <message>
        <source>1–65535</source>
        <translation>1–65535</translation>
    </message>
    <message>
        <source>Transport</source>
        <translation>ट्रांसपोर्ट</translation>
    </message>
    <message>
        <source>Security</source>
        <translation>सुरक्षा</translation>
    </message>
    <message>
        <source>None</source>
        <translation>कोई नहीं</translation>
    </message>
    <message>
        <source>Flow</source>
        <translation>Flow</translation>
    </message>
    <message>
        <source>Saved settings</source>
        <translation>सहेजी गई सेटिंग्स</translation>
    </message>
    <message>
        <source>Keep these settings on this device and apply them again later</source>
        <translation>ये सेटिंग्स इस डिवाइस पर रखें और बाद में फिर से लागू करें</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>सहेजें</translation>
    </message>
    <message>
        <source>Reset settings</source>
        <translation>सेटिंग्स रीसेट करें</translation>
    </message>
    <message>
        <source>Settings were reset to defaults. Tap Save to apply them on the server.</source>
        <translation>सेटिंग्स डिफ़ॉल्ट पर रीसेट हो गईं। उन्हें सर्वर पर लागू करने के लिए &quot;सहेजें&quot; दबाएँ।</translation>
    </message>
</context>
<context>
    <name>PageProtocolXraySnapshots</name>
    <message>
        <source>Save</source>
        <translation>सहेजें</translation>
    </message>
    <message>
        <source>JSON files (*.json)</source>
        <translation>JSON फ़ाइलें (*.json)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>खोलें</translation>
    </message>
    <message>
        <source>Configuration imported successfully</source>
        <translation>कॉन्फ़िगरेशन सफलतापूर्वक आयात हुआ</translation>
    </message>
    <message>
        <source>Failed to import configuration</source>
        <translation>कॉन्फ़िगरेशन आयात नहीं हो सका</translation>
    </message>
    <message>
        <source>Copies of the settings kept on this device. Apply one, then save the settings to put it on the server.</source>
        <translation>इस डिवाइस पर रखी गई सेटिंग्स की प्रतियाँ। किसी एक को लागू करें, फिर उसे सर्वर पर डालने के लिए सेटिंग्स सहेजें।</translation>
    </message>
    <message>
        <source>Saved settings</source>
        <translation>सहेजी गई सेटिंग्स</translation>
    </message>
    <message>
        <source>Save current settings</source>
        <translation>वर्तमान सेटिंग्स सहेजें</translation>
    </message>
    <message>
        <source>Settings saved</source>
        <translation>सेटिंग्स सहेजी गईं</translation>
    </message>
    <message>
        <source>Import from file</source>
        <translation>फ़ाइल से आयात करें</translation>
    </message>
    <message>
        <source>No saved settings yet</source>
        <translation>अभी कोई सहेजी गई सेटिंग्स नहीं</translation>
    </message>
    <message>
        <source>Settings applied. Tap Save on the XRay settings page to apply them on the server.</source>
        <translation>सेटिंग्स लागू हो गईं। उन्हें सर्वर पर लागू करने के लिए XRay सेटिंग्स पेज पर &quot;सहेजें&quot; दबाएँ।</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>निर्यात करें</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>हटाएँ</translation>
    </message>
</context>
<context>
    <name>PageProtocolXrayTransportSettings</name>
    <message>
        <source>Transport</source>
        <translation>ट्रांसपोर्ट</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>मोड</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>होस्ट</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>पाथ</translation>
    </message>
    <message>
        <source>Headers template</source>
        <translation>हेडर टेम्पलेट</translation>
    </message>
    <message>
        <source>Uplink HTTP method</source>
        <translation>अपलिंक HTTP मेथड</translation>
    </message>
    <message>
        <source>Disable gRPC header</source>
        <translation>gRPC हेडर बंद करें</translation>
    </message>
    <message>
        <source>Disable SSE header</source>
        <translation>SSE हेडर बंद करें</translation>
    </message>
    <message>
        <source>Session placement</source>
        <translation>सेशन का स्थान</translation>
    </message>
    <message>
        <source>Session key</source>
        <translation>सेशन कुंजी</translation>
    </message>
    <message>
        <source>Sequence placement</source>
        <translation>सीक्वेंस का स्थान</translation>
    </message>
    <message>
        <source>Sequence key</source>
        <translation>सीक्वेंस कुंजी</translation>
    </message>
    <message>
        <source>Uplink data placement</source>
        <translation>अपलिंक डेटा का स्थान</translation>
    </message>
    <message>
        <source>Uplink data key</source>
        <translation>अपलिंक डेटा कुंजी</translation>
    </message>
    <message>
        <source>Uplink chunk size</source>
        <translation>अपलिंक खंड का आकार</translation>
    </message>
    <message>
        <source>scMaxBufferedPosts</source>
        <translation>scMaxBufferedPosts</translation>
    </message>
    <message>
        <source>scMaxEachPostBytes, minimum</source>
        <translation>scMaxEachPostBytes, न्यूनतम</translation>
    </message>
    <message>
        <source>scMaxEachPostBytes, maximum</source>
        <translation>scMaxEachPostBytes, अधिकतम</translation>
    </message>
    <message>
        <source>scMinPostsIntervalMs, minimum</source>
        <translation>scMinPostsIntervalMs, न्यूनतम</translation>
    </message>
    <message>
        <source>scMinPostsIntervalMs, maximum</source>
        <translation>scMinPostsIntervalMs, अधिकतम</translation>
    </message>
    <message>
        <source>scStreamUpServerSecs, minimum</source>
        <translation>scStreamUpServerSecs, न्यूनतम</translation>
    </message>
    <message>
        <source>scStreamUpServerSecs, maximum</source>
        <translation>scStreamUpServerSecs, अधिकतम</translation>
    </message>
    <message>
        <source>Multiplexing (xmux)</source>
        <translation>मल्टीप्लेक्सिंग (xmux)</translation>
    </message>
    <message>
        <source>On</source>
        <translation>चालू</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>बंद</translation>
    </message>
    <message>
        <source>Padding (xPadding)</source>
        <translation>पैडिंग (xPadding)</translation>
    </message>
    <message>
        <source>Obfuscation on</source>
        <translation>ऑब्फ़स्केशन चालू</translation>
    </message>
    <message>
        <source>Obfuscation off</source>
        <translation>ऑब्फ़स्केशन बंद</translation>
    </message>
    <message>
        <source>TTI</source>
        <translation>TTI</translation>
    </message>
    <message>
        <source>Range 10–100, default %1 ms</source>
        <translation>सीमा 10–100, डिफ़ॉल्ट %1 ms</translation>
    </message>
    <message>
        <source>Uplink capacity</source>
        <translation>अपलिंक क्षमता</translation>
    </message>
    <message>
        <source>≥ 0, default %1 MB/s</source>
        <translation>≥ 0, डिफ़ॉल्ट %1 MB/s</translation>
    </message>
    <message>
        <source>Downlink capacity</source>
        <translation>डाउनलिंक क्षमता</translation>
    </message>
    <message>
        <source>Read buffer size</source>
        <translation>रीड बफ़र का आकार</translation>
    </message>
    <message>
        <source>≥ 1, default %1 MB</source>
        <translation>≥ 1, डिफ़ॉल्ट %1 MB</translation>
    </message>
    <message>
        <source>Write buffer size</source>
        <translation>राइट बफ़र का आकार</translation>
    </message>
    <message>
        <source>Congestion control</source>
        <translation>कंजेशन नियंत्रण</translation>
    </message>
</context>
<context>
    <name>PageProtocolXrayXPaddingBytesSettings</name>
    <message>
        <source>Padding bytes</source>
        <translation>पैडिंग बाइट</translation>
    </message>
    <message>
        <source>Minimum padding bytes</source>
        <translation>न्यूनतम पैडिंग बाइट</translation>
    </message>
    <message>
        <source>Maximum padding bytes</source>
        <translation>अधिकतम पैडिंग बाइट</translation>
    </message>
</context>
<context>
    <name>PageProtocolXrayXPaddingSettings</name>
    <message>
        <source>Padding (xPadding)</source>
        <translation>पैडिंग (xPadding)</translation>
    </message>
    <message>
        <source>Padding obfuscation</source>
        <translation>पैडिंग ऑब्फ़स्केशन</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>कुंजी</translation>
    </message>
    <message>
        <source>Header</source>
        <translation>हेडर</translation>
    </message>
    <message>
        <source>Placement</source>
        <translation>स्थान</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>मेथड</translation>
    </message>
    <message>
        <source>Padding bytes</source>
        <translation>पैडिंग बाइट</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>डिफ़ॉल्ट</translation>
    </message>
</context>
<context>
    <name>PageProtocolXrayXmuxSettings</name>
    <message>
        <source>Multiplexing (xmux)</source>
        <translation>मल्टीप्लेक्सिंग (xmux)</translation>
    </message>
    <message>
        <source>Multiplexing</source>
        <translation>मल्टीप्लेक्सिंग</translation>
    </message>
    <message>
        <source>maxConcurrency, minimum</source>
        <translation>maxConcurrency, न्यूनतम</translation>
    </message>
    <message>
        <source>maxConcurrency, maximum</source>
        <translation>maxConcurrency, अधिकतम</translation>
    </message>
    <message>
        <source>maxConnections, minimum</source>
        <translation>maxConnections, न्यूनतम</translation>
    </message>
    <message>
        <source>maxConnections, maximum</source>
        <translation>maxConnections, अधिकतम</translation>
    </message>
    <message>
        <source>cMaxReuseTimes, minimum</source>
        <translation>cMaxReuseTimes, न्यूनतम</translation>
    </message>
    <message>
        <source>cMaxReuseTimes, maximum</source>
        <translation>cMaxReuseTimes, अधिकतम</translation>
    </message>
    <message>
        <source>hMaxRequestTimes, minimum</source>
        <translation>hMaxRequestTimes, न्यूनतम</translation>
    </message>
    <message>
        <source>hMaxRequestTimes, maximum</source>
        <translation>hMaxRequestTimes, अधिकतम</translation>
    </message>
    <message>
        <source>hMaxReusableSecs, minimum</source>
        <translation>hMaxReusableSecs, न्यूनतम</translation>
    </message>
    <message>
        <source>hMaxReusableSecs, maximum</source>
        <translation>hMaxReusableSecs, अधिकतम</translation>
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
        <translation>सक्रिय कंटेनर हटाया नहीं जा सकता</translation>
    </message>
    <message>
        <source>DNS service</source>
        <translation>DNS सेवा</translation>
    </message>
    <message>
        <source>The DNS service answers only through the VPN tunnel: it is used while connected to this server and cannot be reached from outside.</source>
        <translation>DNS सेवा केवल VPN टनल के ज़रिए जवाब देती है: इस सर्वर से कनेक्ट रहने पर इसका उपयोग होता है और बाहर से इस तक नहीं पहुँचा जा सकता।</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>हटाएँ</translation>
    </message>
    <message>
        <source>Remove the DNS service from the server?</source>
        <translation>सर्वर से DNS सेवा हटाएँ?</translation>
    </message>
    <message>
        <source>The service will be removed from the server together with its data.</source>
        <translation>सेवा अपने डेटा के साथ सर्वर से हटा दी जाएगी।</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>जारी रखें</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>रद्द करें</translation>
    </message>
</context>
<context>
    <name>PageServiceMtProxySettings</name>
    <message>
        <source>MTProxy settings</source>
        <translation>MTProxy सेटिंग्स</translation>
    </message>
</context>
<context>
    <name>PageServiceSftpSettings</name>
    <message>
        <source>SFTP settings</source>
        <translation>SFTP सेटिंग्स</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>होस्ट</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>पोर्ट</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>उपयोगकर्ता नाम</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>पासवर्ड</translation>
    </message>
    <message>
        <source>To mount the server&apos;s folder as a drive on this computer, press &quot;Mount folder&quot;: it is mounted over SFTP with the values above. A file manager with SFTP support (for example, a file manager of your desktop or an SFTP client) can also open it with the host, port, user name and password shown here.</source>
        <translation>सर्वर के फ़ोल्डर को इस कंप्यूटर पर ड्राइव के रूप में माउंट करने के लिए &quot;फ़ोल्डर माउंट करें&quot; दबाएँ: यह ऊपर दिए गए मानों के साथ SFTP पर माउंट होता है। SFTP समर्थन वाला कोई फ़ाइल मैनेजर (जैसे आपके डेस्कटॉप का फ़ाइल मैनेजर या कोई SFTP क्लाइंट) भी यहाँ दिखाए गए होस्ट, पोर्ट, उपयोगकर्ता नाम और पासवर्ड से इसे खोल सकता है।</translation>
    </message>
    <message>
        <source>Mount folder</source>
        <translation>फ़ोल्डर माउंट करें</translation>
    </message>
</context>
<context>
    <name>PageServiceSocksProxySettings</name>
    <message>
        <source>SOCKS5 proxy settings</source>
        <translation>SOCKS5 प्रॉक्सी सेटिंग्स</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>होस्ट</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>पोर्ट</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>उपयोगकर्ता नाम</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>पासवर्ड</translation>
    </message>
    <message>
        <source>Change connection settings</source>
        <translation>कनेक्शन सेटिंग्स बदलें</translation>
    </message>
    <message>
        <source>The port must be in the range of 1 to 65535</source>
        <translation>पोर्ट 1 से 65535 के बीच होना चाहिए</translation>
    </message>
    <message>
        <source>Username cannot be empty</source>
        <translation>उपयोगकर्ता नाम खाली नहीं हो सकता</translation>
    </message>
    <message>
        <source>Password cannot be empty</source>
        <translation>पासवर्ड खाली नहीं हो सकता</translation>
    </message>
</context>
<context>
    <name>PageServiceTelemtSettings</name>
    <message>
        <source>Telemt settings</source>
        <translation>Telemt सेटिंग्स</translation>
    </message>
</context>
<context>
    <name>PageServiceTorWebsiteSettings</name>
    <message>
        <source>Tor website settings</source>
        <translation>Tor साइट सेटिंग्स</translation>
    </message>
    <message>
        <source>Website address</source>
        <translation>साइट का पता</translation>
    </message>
    <message>
        <source>Use Tor Browser to open this address. The site&apos;s files live on your server; the address changes only when the service is installed again.</source>
        <translation>यह पता खोलने के लिए Tor Browser का उपयोग करें। साइट की फ़ाइलें आपके सर्वर पर हैं; पता केवल तब बदलता है जब सेवा फिर से इंस्टॉल की जाती है।</translation>
    </message>
</context>
<context>
    <name>PageSettings</name>
    <message>
        <source>Settings</source>
        <translation>सेटिंग्स</translation>
    </message>
    <message>
        <source>Servers</source>
        <translation>सर्वर</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>कनेक्शन</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>ऐप्लिकेशन</translation>
    </message>
    <message>
        <source>News &amp; Notifications</source>
        <translation>समाचार और सूचनाएँ</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>बैकअप</translation>
    </message>
    <message>
        <source>About Quenvar</source>
        <translation>Quenvar के बारे में</translation>
    </message>
    <message>
        <source>Dev console</source>
        <translation>डेवलपर कंसोल</translation>
    </message>
    <message>
        <source>Close application</source>
        <translation>ऐप्लिकेशन बंद करें</translation>
    </message>
</context>
<context>
    <name>PageSettingsAbout</name>
    <message>
        <source>Quenvar sets up and runs a VPN on your own server, or connects you to a VPN service.</source>
        <translation>Quenvar आपके अपने सर्वर पर VPN सेट अप करके चलाता है, या आपको किसी VPN सेवा से जोड़ता है।</translation>
    </message>
    <message>
        <source>About Quenvar</source>
        <translation>Quenvar के बारे में</translation>
    </message>
    <message>
        <source>Instructions, news and answers to frequent questions</source>
        <translation>निर्देश, समाचार और अक्सर पूछे जाने वाले प्रश्नों के उत्तर</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>वेबसाइट</translation>
    </message>
    <message>
        <source>How to set up and use the application</source>
        <translation>ऐप्लिकेशन को सेट अप और उपयोग कैसे करें</translation>
    </message>
    <message>
        <source>Documentation</source>
        <translation>दस्तावेज़ीकरण</translation>
    </message>
    <message>
        <source>Software version: %1</source>
        <translation>सॉफ़्टवेयर संस्करण: %1</translation>
    </message>
    <message>
        <source>Developer mode enabled</source>
        <translation>डेवलपर मोड चालू है</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>अपडेट की जाँच करें</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>गोपनीयता नीति</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiAvailableCountries</name>
    <message>
        <source>Unable change server location while trying to make an active connection</source>
        <translation>कनेक्शन बनाने के प्रयास के दौरान सर्वर का स्थान नहीं बदला जा सकता</translation>
    </message>
    <message>
        <source>Unable change server location while there is an active connection</source>
        <translation>सक्रिय कनेक्शन के दौरान सर्वर का स्थान नहीं बदला जा सकता</translation>
    </message>
    <message>
        <source>Location for connection</source>
        <translation>कनेक्शन का स्थान</translation>
    </message>
    <message>
        <source>Subscription settings</source>
        <translation>सदस्यता सेटिंग्स</translation>
    </message>
    <message>
        <source>Subscription expired. Please renew</source>
        <translation>सदस्यता समाप्त हो गई है। कृपया नवीनीकरण करें</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiDevices</name>
    <message>
        <source>Device unlinked</source>
        <translation>डिवाइस अलग किया गया</translation>
    </message>
    <message>
        <source>Manage connected devices</source>
        <translation>कनेक्टेड डिवाइस प्रबंधित करें</translation>
    </message>
    <message>
        <source>Active Devices</source>
        <translation>सक्रिय डिवाइस</translation>
    </message>
    <message>
        <source>Support tag: %1</source>
        <translation>सहायता टैग: %1</translation>
    </message>
    <message>
        <source>Last updated: %1</source>
        <translation>पिछला अपडेट: %1</translation>
    </message>
    <message>
        <source>%1 (current device)</source>
        <translation>%1 (वर्तमान डिवाइस)</translation>
    </message>
    <message>
        <source>Unlink device %1?</source>
        <translation>डिवाइस %1 को अलग करें?</translation>
    </message>
    <message>
        <source>The device will be disconnected from your subscription.</source>
        <translation>डिवाइस आपकी सदस्यता से डिस्कनेक्ट हो जाएगा।</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>रद्द करें</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>जारी रखें</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiInstructions</name>
    <message>
        <source>How to connect on another device</source>
        <translation>दूसरे डिवाइस पर कैसे कनेक्ट करें</translation>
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
        <translation>राउटर</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiNativeConfigs</name>
    <message>
        <source>Save config</source>
        <translation>कॉन्फ़िगरेशन सहेजें</translation>
    </message>
    <message>
        <source>Config files (*.conf)</source>
        <translation>कॉन्फ़िगरेशन फ़ाइलें (*.conf)</translation>
    </message>
    <message>
        <source>Revoke the configuration file for %1?</source>
        <translation>%1 के लिए कॉन्फ़िगरेशन फ़ाइल रद्द करें?</translation>
    </message>
    <message>
        <source>The file will stop working. Generate a new configuration file to connect again.</source>
        <translation>फ़ाइल काम करना बंद कर देगी। फिर से कनेक्ट करने के लिए नई कॉन्फ़िगरेशन फ़ाइल बनाएँ।</translation>
    </message>
    <message>
        <source>Config revoked</source>
        <translation>कॉन्फ़िगरेशन रद्द किया गया</translation>
    </message>
    <message>
        <source>Configuration files for connecting with other VPN applications</source>
        <translation>अन्य VPN ऐप्लिकेशन से कनेक्ट करने के लिए कॉन्फ़िगरेशन फ़ाइलें</translation>
    </message>
    <message>
        <source>Configuration Files</source>
        <translation>कॉन्फ़िगरेशन फ़ाइलें</translation>
    </message>
    <message>
        <source>Save the configuration file</source>
        <translation>कॉन्फ़िगरेशन फ़ाइल सहेजें</translation>
    </message>
    <message>
        <source>Generate a new configuration file</source>
        <translation>नई कॉन्फ़िगरेशन फ़ाइल बनाएँ</translation>
    </message>
    <message>
        <source>Revoke</source>
        <translation>एक्सेस रद्द करें</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>रद्द करें</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>जारी रखें</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiServerInfo</name>
    <message>
        <source>Device unlinked</source>
        <translation>डिवाइस अलग किया गया</translation>
    </message>
    <message>
        <source>Subscription Status</source>
        <translation>सदस्यता की स्थिति</translation>
    </message>
    <message>
        <source>Valid Until</source>
        <translation>मान्य तिथि तक</translation>
    </message>
    <message>
        <source>Active Connections</source>
        <translation>सक्रिय कनेक्शन</translation>
    </message>
    <message>
        <source>Renew subscription</source>
        <translation>सदस्यता नवीनीकृत करें</translation>
    </message>
    <message>
        <source>Subscription Key</source>
        <translation>सदस्यता कुंजी</translation>
    </message>
    <message>
        <source>Configuration Files</source>
        <translation>कॉन्फ़िगरेशन फ़ाइलें</translation>
    </message>
    <message>
        <source>Active Devices</source>
        <translation>सक्रिय डिवाइस</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>सहायता</translation>
    </message>
    <message>
        <source>How to connect on another device</source>
        <translation>दूसरे डिवाइस पर कैसे कनेक्ट करें</translation>
    </message>
    <message>
        <source>Reload API config</source>
        <translation>API कॉन्फ़िगरेशन फिर से लोड करें</translation>
    </message>
    <message>
        <source>Reload API config?</source>
        <translation>API कॉन्फ़िगरेशन फिर से लोड करें?</translation>
    </message>
    <message>
        <source>The connection configuration will be fetched from the gateway again.</source>
        <translation>कनेक्शन कॉन्फ़िगरेशन गेटवे से फिर से प्राप्त किया जाएगा।</translation>
    </message>
    <message>
        <source>Cannot reload API config during active connection</source>
        <translation>सक्रिय कनेक्शन के दौरान API कॉन्फ़िगरेशन फिर से लोड नहीं किया जा सकता</translation>
    </message>
    <message>
        <source>Unlink this device</source>
        <translation>इस डिवाइस को अलग करें</translation>
    </message>
    <message>
        <source>Are you sure you want to unlink this device?</source>
        <translation>क्या आप वाकई इस डिवाइस को अलग करना चाहते हैं?</translation>
    </message>
    <message>
        <source>This will unlink the device from your subscription. You can reconnect it anytime by pressing &quot;Reload API config&quot;.</source>
        <translation>इससे डिवाइस आपकी सदस्यता से अलग हो जाएगा। &quot;API कॉन्फ़िगरेशन फिर से लोड करें&quot; दबाकर आप इसे कभी भी फिर से जोड़ सकते हैं।</translation>
    </message>
    <message>
        <source>Cannot unlink device during active connection</source>
        <translation>सक्रिय कनेक्शन के दौरान डिवाइस अलग नहीं किया जा सकता</translation>
    </message>
    <message>
        <source>Remove from application</source>
        <translation>ऐप्लिकेशन से हटाएँ</translation>
    </message>
    <message>
        <source>Remove %1 from the application?</source>
        <translation>%1 को ऐप्लिकेशन से हटाएँ?</translation>
    </message>
    <message>
        <source>The subscription stays active; the server can be added again later.</source>
        <translation>सदस्यता सक्रिय रहती है; सर्वर को बाद में फिर से जोड़ा जा सकता है।</translation>
    </message>
    <message>
        <source>Cannot remove server during active connection</source>
        <translation>सक्रिय कनेक्शन के दौरान सर्वर हटाया नहीं जा सकता</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>रद्द करें</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>जारी रखें</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiSubscriptionKey</name>
    <message>
        <source>Subscription Key</source>
        <translation>सदस्यता कुंजी</translation>
    </message>
    <message>
        <source>Copy key</source>
        <translation>कुंजी कॉपी करें</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>कॉपी किया गया</translation>
    </message>
    <message>
        <source>Save key as a file</source>
        <translation>कुंजी को फ़ाइल के रूप में सहेजें</translation>
    </message>
    <message>
        <source>Config files (*.vpn)</source>
        <translation>कॉन्फ़िगरेशन फ़ाइलें (*.vpn)</translation>
    </message>
    <message>
        <source>Show key text</source>
        <translation>कुंजी का टेक्स्ट दिखाएँ</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiSupport</name>
    <message>
        <source>Our technical support specialists are ready to help you at any time</source>
        <translation>हमारे तकनीकी सहायता विशेषज्ञ किसी भी समय आपकी मदद के लिए तैयार हैं</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>सहायता</translation>
    </message>
    <message>
        <source>Telegram</source>
        <translation>Telegram</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>ईमेल</translation>
    </message>
    <message>
        <source>Email Billing &amp; Orders</source>
        <translation>बिलिंग और ऑर्डर के लिए ईमेल</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>वेबसाइट</translation>
    </message>
    <message>
        <source>Support tag</source>
        <translation>सहायता टैग</translation>
    </message>
</context>
<context>
    <name>PageSettingsAppSplitTunneling</name>
    <message>
        <source>Open executable file</source>
        <translation>एक्ज़ीक्यूटेबल फ़ाइल खोलें</translation>
    </message>
    <message>
        <source>Executable files (*)</source>
        <translation>एक्ज़ीक्यूटेबल फ़ाइलें (*)</translation>
    </message>
    <message>
        <source>Cannot change split tunneling settings during active connection</source>
        <translation>सक्रिय कनेक्शन के दौरान स्प्लिट टनलिंग सेटिंग्स नहीं बदली जा सकतीं</translation>
    </message>
    <message>
        <source>App-based split tunneling</source>
        <translation>ऐप-आधारित स्प्लिट टनलिंग</translation>
    </message>
    <message>
        <source>Split tunneling</source>
        <translation>स्प्लिट टनलिंग</translation>
    </message>
    <message>
        <source>Only the listed applications go through the VPN</source>
        <translation>केवल सूचीबद्ध ऐप्लिकेशन VPN से होकर जाते हैं</translation>
    </message>
    <message>
        <source>The listed applications go around the VPN</source>
        <translation>सूचीबद्ध ऐप्लिकेशन VPN को बायपास करते हैं</translation>
    </message>
    <message>
        <source>Add application</source>
        <translation>ऐप्लिकेशन जोड़ें</translation>
    </message>
    <message>
        <source>Choose from installed applications</source>
        <translation>इंस्टॉल ऐप्लिकेशन में से चुनें</translation>
    </message>
    <message>
        <source>Installed applications</source>
        <translation>इंस्टॉल ऐप्लिकेशन</translation>
    </message>
    <message>
        <source>Add selected</source>
        <translation>चुने गए जोड़ें</translation>
    </message>
</context>
<context>
    <name>PageSettingsApplication</name>
    <message>
        <source>Cannot reset settings during active connection</source>
        <translation>सक्रिय कनेक्शन के दौरान सेटिंग्स रीसेट नहीं की जा सकतीं</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>ऐप्लिकेशन</translation>
    </message>
    <message>
        <source>The application window may be captured in screenshots and screen recordings</source>
        <translation>ऐप्लिकेशन की विंडो स्क्रीनशॉट और स्क्रीन रिकॉर्डिंग में कैप्चर हो सकती है</translation>
    </message>
    <message>
        <source>Allow application screenshots</source>
        <translation>ऐप्लिकेशन के स्क्रीनशॉट की अनुमति दें</translation>
    </message>
    <message>
        <source>Mark the settings tab when there is unread news</source>
        <translation>अपठित समाचार होने पर सेटिंग्स टैब को चिह्नित करें</translation>
    </message>
    <message>
        <source>Enable notifications</source>
        <translation>सूचनाएँ चालू करें</translation>
    </message>
    <message>
        <source>Launch the application every time the device starts</source>
        <translation>हर बार डिवाइस चालू होने पर ऐप्लिकेशन लॉन्च करें</translation>
    </message>
    <message>
        <source>Auto start</source>
        <translation>ऑटो स्टार्ट</translation>
    </message>
    <message>
        <source>Connect to VPN on application start</source>
        <translation>ऐप्लिकेशन शुरू होने पर VPN से कनेक्ट करें</translation>
    </message>
    <message>
        <source>Auto connect</source>
        <translation>ऑटो कनेक्ट</translation>
    </message>
    <message>
        <source>Launch the application minimized</source>
        <translation>ऐप्लिकेशन को छोटा करके लॉन्च करें</translation>
    </message>
    <message>
        <source>Start minimized</source>
        <translation>छोटा करके शुरू करें</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>भाषा</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>चालू</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>बंद</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>लॉगिंग</translation>
    </message>
    <message>
        <source>Reset settings and remove all data from the application</source>
        <translation>सेटिंग्स रीसेट करें और ऐप्लिकेशन से सारा डेटा हटाएँ</translation>
    </message>
    <message>
        <source>All settings will be reset to default. All installed services will still remain on the server.</source>
        <translation>सभी सेटिंग्स डिफ़ॉल्ट पर रीसेट हो जाएँगी। सभी इंस्टॉल सेवाएँ सर्वर पर बनी रहेंगी।</translation>
    </message>
    <message>
        <source>Reset settings and remove all data from the application?</source>
        <translation>सेटिंग्स रीसेट करें और ऐप्लिकेशन से सारा डेटा हटाएँ?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>रद्द करें</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>जारी रखें</translation>
    </message>
</context>
<context>
    <name>PageSettingsBackup</name>
    <message>
        <source>Save backup file</source>
        <translation>बैकअप फ़ाइल सहेजें</translation>
    </message>
    <message>
        <source>Backup files (*.backup)</source>
        <translation>बैकअप फ़ाइलें (*.backup)</translation>
    </message>
    <message>
        <source>The backup holds your servers, their keys and the application settings. Keep the file in a safe place.</source>
        <translation>बैकअप में आपके सर्वर, उनकी कुंजियाँ और ऐप्लिकेशन सेटिंग्स होती हैं। फ़ाइल को सुरक्षित स्थान पर रखें।</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>बैकअप</translation>
    </message>
    <message>
        <source>Back up your configuration</source>
        <translation>अपने कॉन्फ़िगरेशन का बैकअप लें</translation>
    </message>
    <message>
        <source>You can save your settings to a backup file to restore them the next time you install the application.</source>
        <translation>आप अपनी सेटिंग्स को बैकअप फ़ाइल में सहेज सकते हैं, ताकि अगली बार ऐप्लिकेशन इंस्टॉल करने पर उन्हें पुनर्स्थापित कर सकें।</translation>
    </message>
    <message>
        <source>Make a backup</source>
        <translation>बैकअप बनाएँ</translation>
    </message>
    <message>
        <source>Restore from backup</source>
        <translation>बैकअप से पुनर्स्थापित करें</translation>
    </message>
</context>
<context>
    <name>PageSettingsConnection</name>
    <message>
        <source>Connection</source>
        <translation>कनेक्शन</translation>
    </message>
    <message>
        <source>When the DNS service is installed on the server, the connection resolves names through it</source>
        <translation>जब सर्वर पर DNS सेवा इंस्टॉल होती है, तो कनेक्शन उसी के ज़रिए नाम हल करता है</translation>
    </message>
    <message>
        <source>Use the server&apos;s DNS</source>
        <translation>सर्वर का DNS उपयोग करें</translation>
    </message>
    <message>
        <source>Used when the server&apos;s DNS is off or not installed</source>
        <translation>तब उपयोग होते हैं जब सर्वर का DNS बंद हो या इंस्टॉल न हो</translation>
    </message>
    <message>
        <source>DNS servers</source>
        <translation>DNS सर्वर</translation>
    </message>
    <message>
        <source>Choose the sites that go through the VPN or around it</source>
        <translation>चुनें कि कौन-सी साइटें VPN से होकर जाएँ या उसे बायपास करें</translation>
    </message>
    <message>
        <source>Site-based split tunneling</source>
        <translation>साइट-आधारित स्प्लिट टनलिंग</translation>
    </message>
    <message>
        <source>Choose the applications that go through the VPN or around it</source>
        <translation>चुनें कि कौन-से ऐप्लिकेशन VPN से होकर जाएँ या उसे बायपास करें</translation>
    </message>
    <message>
        <source>App-based split tunneling</source>
        <translation>ऐप-आधारित स्प्लिट टनलिंग</translation>
    </message>
    <message>
        <source>Blocks the internet when the VPN connection drops</source>
        <translation>VPN कनेक्शन टूटने पर इंटरनेट ब्लॉक करता है</translation>
    </message>
    <message>
        <source>KillSwitch</source>
        <translation>किल स्विच</translation>
    </message>
</context>
<context>
    <name>PageSettingsDns</name>
    <message>
        <source>Settings saved</source>
        <translation>सेटिंग्स सहेजी गईं</translation>
    </message>
    <message>
        <source>Default server does not support custom DNS</source>
        <translation>डिफ़ॉल्ट सर्वर कस्टम DNS का समर्थन नहीं करता</translation>
    </message>
    <message>
        <source>If the server&apos;s DNS is off or not installed, the connection uses these DNS servers</source>
        <translation>यदि सर्वर का DNS बंद है या इंस्टॉल नहीं है, तो कनेक्शन इन DNS सर्वरों का उपयोग करता है</translation>
    </message>
    <message>
        <source>DNS servers</source>
        <translation>DNS सर्वर</translation>
    </message>
    <message>
        <source>Primary DNS</source>
        <translation>प्राथमिक DNS</translation>
    </message>
    <message>
        <source>Secondary DNS</source>
        <translation>द्वितीयक DNS</translation>
    </message>
    <message>
        <source>Restore default</source>
        <translation>डिफ़ॉल्ट पुनर्स्थापित करें</translation>
    </message>
    <message>
        <source>Settings have been reset</source>
        <translation>सेटिंग्स रीसेट हो गईं</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>सहेजें</translation>
    </message>
</context>
<context>
    <name>PageSettingsKillSwitch</name>
    <message>
        <source>KillSwitch settings cannot be changed during an active connection</source>
        <translation>सक्रिय कनेक्शन के दौरान किल स्विच सेटिंग्स नहीं बदली जा सकतीं</translation>
    </message>
    <message>
        <source>Blocks all internet traffic when the VPN connection drops, so that nothing leaves the device unprotected</source>
        <translation>VPN कनेक्शन टूटने पर सारा इंटरनेट ट्रैफ़िक ब्लॉक करता है, ताकि डिवाइस से कुछ भी बिना सुरक्षा के बाहर न जाए</translation>
    </message>
    <message>
        <source>KillSwitch</source>
        <translation>किल स्विच</translation>
    </message>
    <message>
        <source>Enable KillSwitch</source>
        <translation>किल स्विच चालू करें</translation>
    </message>
    <message>
        <source>Internet access stays blocked even while the VPN is switched off on purpose</source>
        <translation>VPN को जानबूझकर बंद करने पर भी इंटरनेट एक्सेस ब्लॉक रहता है</translation>
    </message>
    <message>
        <source>Strict mode</source>
        <translation>सख़्त मोड</translation>
    </message>
    <message>
        <source>DNS servers listed here will remain accessible when KillSwitch is active</source>
        <translation>किल स्विच सक्रिय होने पर यहाँ सूचीबद्ध DNS सर्वर उपलब्ध रहेंगे</translation>
    </message>
    <message>
        <source>DNS Exceptions</source>
        <translation>DNS अपवाद</translation>
    </message>
</context>
<context>
    <name>PageSettingsKillSwitchExceptions</name>
    <message>
        <source>Open address file</source>
        <translation>पतों की फ़ाइल खोलें</translation>
    </message>
    <message>
        <source>Address files (*.json)</source>
        <translation>पतों की फ़ाइलें (*.json)</translation>
    </message>
    <message>
        <source>Save addresses</source>
        <translation>पते सहेजें</translation>
    </message>
    <message>
        <source>DNS servers listed here will remain accessible when KillSwitch is active</source>
        <translation>किल स्विच सक्रिय होने पर यहाँ सूचीबद्ध DNS सर्वर उपलब्ध रहेंगे</translation>
    </message>
    <message>
        <source>DNS Exceptions</source>
        <translation>DNS अपवाद</translation>
    </message>
    <message>
        <source>IPv4 address</source>
        <translation>IPv4 पता</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>जोड़ें</translation>
    </message>
    <message>
        <source>Import / Export addresses</source>
        <translation>पते आयात / निर्यात करें</translation>
    </message>
    <message>
        <source>Save address list</source>
        <translation>पतों की सूची सहेजें</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>आयात करें</translation>
    </message>
    <message>
        <source>The addresses of the file can replace the list or be added to it.</source>
        <translation>फ़ाइल के पते सूची की जगह ले सकते हैं या उसमें जोड़े जा सकते हैं।</translation>
    </message>
    <message>
        <source>Import addresses</source>
        <translation>पते आयात करें</translation>
    </message>
    <message>
        <source>Add imported addresses to existing ones</source>
        <translation>आयात किए गए पते मौजूदा पतों में जोड़ें</translation>
    </message>
    <message>
        <source>Replace address list</source>
        <translation>पतों की सूची बदलें</translation>
    </message>
</context>
<context>
    <name>PageSettingsLogging</name>
    <message>
        <source>Logs help to find the cause of a problem. They are switched off automatically after 14 days, and the log files are deleted.</source>
        <translation>लॉग किसी समस्या का कारण खोजने में मदद करते हैं। वे 14 दिनों के बाद अपने-आप बंद हो जाते हैं और लॉग फ़ाइलें हटा दी जाती हैं।</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>लॉगिंग</translation>
    </message>
    <message>
        <source>Enable logs</source>
        <translation>लॉग चालू करें</translation>
    </message>
    <message>
        <source>Client logs</source>
        <translation>क्लाइंट लॉग</translation>
    </message>
    <message>
        <source>Open logs folder</source>
        <translation>लॉग फ़ोल्डर खोलें</translation>
    </message>
    <message>
        <source>Export logs</source>
        <translation>लॉग निर्यात करें</translation>
    </message>
    <message>
        <source>Service logs</source>
        <translation>सेवा लॉग</translation>
    </message>
    <message>
        <source>Clear logs</source>
        <translation>लॉग साफ़ करें</translation>
    </message>
    <message>
        <source>The log files of the application and of the service will be deleted.</source>
        <translation>ऐप्लिकेशन और सेवा की लॉग फ़ाइलें हटा दी जाएँगी।</translation>
    </message>
    <message>
        <source>Clear logs?</source>
        <translation>लॉग साफ़ करें?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>रद्द करें</translation>
    </message>
    <message>
        <source>Logs have been cleaned up</source>
        <translation>लॉग साफ़ कर दिए गए</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>जारी रखें</translation>
    </message>
</context>
<context>
    <name>PageSettingsNewsDetail</name>
    <message>
        <source>Update</source>
        <translation>अपडेट करें</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>छोड़ें</translation>
    </message>
</context>
<context>
    <name>PageSettingsNewsNotifications</name>
    <message>
        <source>No news yet</source>
        <translation>अभी कोई समाचार नहीं</translation>
    </message>
    <message>
        <source>News &amp; Notifications</source>
        <translation>समाचार और सूचनाएँ</translation>
    </message>
</context>
<context>
    <name>PageSettingsServerData</name>
    <message>
        <source>All installed containers have been added to the application</source>
        <translation>सभी इंस्टॉल कंटेनर ऐप्लिकेशन में जोड़ दिए गए हैं</translation>
    </message>
    <message>
        <source>No new installed containers found</source>
        <translation>कोई नया इंस्टॉल कंटेनर नहीं मिला</translation>
    </message>
    <message>
        <source>Add to the application the services already installed on the server</source>
        <translation>सर्वर पर पहले से इंस्टॉल सेवाओं को ऐप्लिकेशन में जोड़ें</translation>
    </message>
    <message>
        <source>Check the server for previously installed services</source>
        <translation>पहले से इंस्टॉल सेवाओं के लिए सर्वर की जाँच करें</translation>
    </message>
    <message>
        <source>Reboot server</source>
        <translation>सर्वर रीबूट करें</translation>
    </message>
    <message>
        <source>Cannot reboot server during active connection</source>
        <translation>सक्रिय कनेक्शन के दौरान सर्वर रीबूट नहीं किया जा सकता</translation>
    </message>
    <message>
        <source>Do you want to reboot the server?</source>
        <translation>क्या आप सर्वर रीबूट करना चाहते हैं?</translation>
    </message>
    <message>
        <source>The reboot process may take approximately 30 seconds. Are you sure you wish to proceed?</source>
        <translation>रीबूट में लगभग 30 सेकंड लग सकते हैं। क्या आप वाकई आगे बढ़ना चाहते हैं?</translation>
    </message>
    <message>
        <source>Cannot remove server during active connection</source>
        <translation>सक्रिय कनेक्शन के दौरान सर्वर हटाया नहीं जा सकता</translation>
    </message>
    <message>
        <source>Clear server from Quenvar software</source>
        <translation>सर्वर से Quenvar सॉफ़्टवेयर साफ़ करें</translation>
    </message>
    <message>
        <source>Do you want to clear server from Quenvar software?</source>
        <translation>क्या आप सर्वर से Quenvar सॉफ़्टवेयर साफ़ करना चाहते हैं?</translation>
    </message>
    <message>
        <source>All users whom you shared a connection with will no longer be able to connect to it.</source>
        <translation>जिन उपयोगकर्ताओं के साथ आपने कनेक्शन साझा किया है, वे अब उससे कनेक्ट नहीं कर पाएँगे।</translation>
    </message>
    <message>
        <source>Reset API config</source>
        <translation>API कॉन्फ़िगरेशन रीसेट करें</translation>
    </message>
    <message>
        <source>Cannot reset API config during active connection</source>
        <translation>सक्रिय कनेक्शन के दौरान API कॉन्फ़िगरेशन रीसेट नहीं किया जा सकता</translation>
    </message>
    <message>
        <source>Do you want to reset API config?</source>
        <translation>क्या आप API कॉन्फ़िगरेशन रीसेट करना चाहते हैं?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>रद्द करें</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>जारी रखें</translation>
    </message>
</context>
<context>
    <name>PageSettingsServerInfo</name>
    <message>
        <source>Rename</source>
        <translation>नाम बदलें</translation>
    </message>
    <message>
        <source>Protocols</source>
        <translation>प्रोटोकॉल</translation>
    </message>
    <message>
        <source>Services</source>
        <translation>सेवाएँ</translation>
    </message>
    <message>
        <source>Management</source>
        <translation>प्रबंधन</translation>
    </message>
    <message>
        <source>Server name cannot be empty</source>
        <translation>सर्वर का नाम खाली नहीं हो सकता</translation>
    </message>
    <message>
        <source>Server name</source>
        <translation>सर्वर का नाम</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>सहेजें</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>रद्द करें</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>जारी रखें</translation>
    </message>
</context>
<context>
    <name>PageSettingsServerProtocol</name>
    <message>
        <source>This protocol is no longer supported.</source>
        <translation>यह प्रोटोकॉल अब समर्थित नहीं है।</translation>
    </message>
    <message>
        <source>Server settings</source>
        <translation>सर्वर सेटिंग्स</translation>
    </message>
    <message>
        <source>Settings for this device</source>
        <translation>इस डिवाइस के लिए सेटिंग्स</translation>
    </message>
    <message>
        <source>Show connection options</source>
        <translation>कनेक्शन विकल्प दिखाएँ</translation>
    </message>
    <message>
        <source>Clear %1 profile</source>
        <translation>%1 प्रोफ़ाइल साफ़ करें</translation>
    </message>
    <message>
        <source>Unable to clear %1 profile while there is an active connection</source>
        <translation>सक्रिय कनेक्शन के दौरान %1 प्रोफ़ाइल साफ़ नहीं की जा सकती</translation>
    </message>
    <message>
        <source>Clear %1 profile?</source>
        <translation>%1 प्रोफ़ाइल साफ़ करें?</translation>
    </message>
    <message>
        <source>The connection configuration will be deleted for this device only</source>
        <translation>कनेक्शन कॉन्फ़िगरेशन केवल इस डिवाइस के लिए हटाया जाएगा</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>रद्द करें</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>जारी रखें</translation>
    </message>
</context>
<context>
    <name>PageSettingsServerProtocols</name>
    <message>
        <source>Not installed</source>
        <translation>इंस्टॉल नहीं है</translation>
    </message>
    <message>
        <source>This protocol is no longer supported.</source>
        <translation>यह प्रोटोकॉल अब समर्थित नहीं है।</translation>
    </message>
</context>
<context>
    <name>PageSettingsServerServices</name>
    <message>
        <source>Not installed</source>
        <translation>इंस्टॉल नहीं है</translation>
    </message>
</context>
<context>
    <name>PageSettingsServersList</name>
    <message>
        <source>Servers</source>
        <translation>सर्वर</translation>
    </message>
</context>
<context>
    <name>PageSettingsSplitTunneling</name>
    <message>
        <source>Open sites file</source>
        <translation>साइटों की फ़ाइल खोलें</translation>
    </message>
    <message>
        <source>Sites files (*.json)</source>
        <translation>साइटों की फ़ाइलें (*.json)</translation>
    </message>
    <message>
        <source>Save sites</source>
        <translation>साइटें सहेजें</translation>
    </message>
    <message>
        <source>Cannot change split tunneling settings during active connection</source>
        <translation>सक्रिय कनेक्शन के दौरान स्प्लिट टनलिंग सेटिंग्स नहीं बदली जा सकतीं</translation>
    </message>
    <message>
        <source>Default server does not support split tunneling function</source>
        <translation>डिफ़ॉल्ट सर्वर स्प्लिट टनलिंग का समर्थन नहीं करता</translation>
    </message>
    <message>
        <source>Site-based split tunneling</source>
        <translation>साइट-आधारित स्प्लिट टनलिंग</translation>
    </message>
    <message>
        <source>Split tunneling</source>
        <translation>स्प्लिट टनलिंग</translation>
    </message>
    <message>
        <source>Only the listed sites go through the VPN</source>
        <translation>केवल सूचीबद्ध साइटें VPN से होकर जाती हैं</translation>
    </message>
    <message>
        <source>The listed sites go around the VPN</source>
        <translation>सूचीबद्ध साइटें VPN को बायपास करती हैं</translation>
    </message>
    <message>
        <source>Site or IP</source>
        <translation>साइट या IP</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>जोड़ें</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>आयात करें</translation>
    </message>
    <message>
        <source>Save site list</source>
        <translation>साइट सूची सहेजें</translation>
    </message>
    <message>
        <source>Clear site list</source>
        <translation>साइट सूची साफ़ करें</translation>
    </message>
    <message>
        <source>The sites of the file can replace the list or be added to it.</source>
        <translation>फ़ाइल की साइटें सूची की जगह ले सकती हैं या उसमें जोड़ी जा सकती हैं।</translation>
    </message>
    <message>
        <source>Import sites</source>
        <translation>साइटें आयात करें</translation>
    </message>
    <message>
        <source>Add imported sites to existing ones</source>
        <translation>आयात की गई साइटें मौजूदा साइटों में जोड़ें</translation>
    </message>
    <message>
        <source>Replace site list</source>
        <translation>साइट सूची बदलें</translation>
    </message>
    <message>
        <source>Clear site list?</source>
        <translation>साइट सूची साफ़ करें?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>रद्द करें</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>जारी रखें</translation>
    </message>
    <message>
        <source>Remove %1 from the site list?</source>
        <translation>साइट सूची से %1 हटाएँ?</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>हटाएँ</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardApiFreeInfo</name>
    <message>
        <source>Free features</source>
        <translation>मुफ़्त सुविधाएँ</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>जारी रखें</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardApiPremiumInfo</name>
    <message>
        <source>Recommended</source>
        <translation>अनुशंसित</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>जारी रखें</translation>
    </message>
    <message>
        <source>Subscribe — %1 for %2</source>
        <translation>सदस्यता लें — %2 के लिए %1</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardApiServicesList</name>
    <message>
        <source>VPN by Tessaro</source>
        <translation>Tessaro का VPN</translation>
    </message>
    <message>
        <source>No services are available right now. Try again later.</source>
        <translation>अभी कोई सेवा उपलब्ध नहीं है। बाद में फिर से प्रयास करें।</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardApiTrialEmail</name>
    <message>
        <source>Enter a valid email address</source>
        <translation>मान्य ईमेल पता दर्ज करें</translation>
    </message>
    <message>
        <source>The trial&apos;s details are sent to this address.</source>
        <translation>ट्रायल का विवरण इस पते पर भेजा जाता है।</translation>
    </message>
    <message>
        <source>Create an account</source>
        <translation>खाता बनाएँ</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>ईमेल</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>जारी रखें</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardConfigSource</name>
    <message>
        <source>Connection</source>
        <translation>कनेक्शन</translation>
    </message>
    <message>
        <source>Open config file</source>
        <translation>कॉन्फ़िगरेशन फ़ाइल खोलें</translation>
    </message>
    <message>
        <source>Config files (*.vpn *.ovpn *.conf *.json)</source>
        <translation>कॉन्फ़िगरेशन फ़ाइलें (*.vpn *.ovpn *.conf *.json)</translation>
    </message>
    <message>
        <source>Insert key</source>
        <translation>कुंजी पेस्ट करें</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>पेस्ट करें</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>जारी रखें</translation>
    </message>
    <message>
        <source>Other connection options</source>
        <translation>अन्य कनेक्शन विकल्प</translation>
    </message>
    <message>
        <source>Connection key</source>
        <translation>कनेक्शन कुंजी</translation>
    </message>
    <message>
        <source>File with connection settings</source>
        <translation>कनेक्शन सेटिंग्स वाली फ़ाइल</translation>
    </message>
    <message>
        <source>QR code</source>
        <translation>QR कोड</translation>
    </message>
    <message>
        <source>Install the services on your own server over SSH</source>
        <translation>SSH के ज़रिए अपने सर्वर पर सेवाएँ इंस्टॉल करें</translation>
    </message>
    <message>
        <source>Self-hosted VPN</source>
        <translation>स्व-होस्टेड VPN</translation>
    </message>
    <message>
        <source>Restore from backup</source>
        <translation>बैकअप से पुनर्स्थापित करें</translation>
    </message>
    <message>
        <source>Enable logs</source>
        <translation>लॉग चालू करें</translation>
    </message>
    <message>
        <source>Export client logs</source>
        <translation>क्लाइंट लॉग निर्यात करें</translation>
    </message>
    <message>
        <source>Support tag</source>
        <translation>सहायता टैग</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>कॉपी किया गया</translation>
    </message>
    <message>
        <source>Pay for a VPN subscription with Kestrune and get a connection key to insert here.</source>
        <translation>Kestrune के ज़रिए VPN सदस्यता का भुगतान करें और यहाँ पेस्ट करने के लिए कनेक्शन कुंजी पाएँ।</translation>
    </message>
    <message>
        <source>Opens the Kestrune web site</source>
        <translation>Kestrune की वेबसाइट खोलता है</translation>
    </message>
    <message>
        <source>Ready-made connections from Tessaro</source>
        <translation>Tessaro के तैयार कनेक्शन</translation>
    </message>
    <message>
        <source>VPN by Tessaro</source>
        <translation>Tessaro का VPN</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardCredentials</name>
    <message>
        <source>Ip address cannot be empty</source>
        <translation>IP पता खाली नहीं हो सकता</translation>
    </message>
    <message>
        <source>Enter the address in the format 255.255.255.255:88</source>
        <translation>पता 255.255.255.255:88 प्रारूप में दर्ज करें</translation>
    </message>
    <message>
        <source>Login cannot be empty</source>
        <translation>लॉगिन खाली नहीं हो सकता</translation>
    </message>
    <message>
        <source>Password/private key cannot be empty</source>
        <translation>पासवर्ड/प्राइवेट कुंजी खाली नहीं हो सकती</translation>
    </message>
    <message>
        <source>Configure your server</source>
        <translation>अपना सर्वर कॉन्फ़िगर करें</translation>
    </message>
    <message>
        <source>Server IP address [:port]</source>
        <translation>सर्वर का IP पता [:पोर्ट]</translation>
    </message>
    <message>
        <source>SSH Username</source>
        <translation>SSH उपयोगकर्ता नाम</translation>
    </message>
    <message>
        <source>Password or SSH private key</source>
        <translation>पासवर्ड या SSH प्राइवेट कुंजी</translation>
    </message>
    <message>
        <source>A private key is pasted whole, from its BEGIN line to its END line; a key protected by a passphrase asks for it when the connection is checked.</source>
        <translation>प्राइवेट कुंजी पूरी पेस्ट की जाती है, BEGIN वाली पंक्ति से END वाली पंक्ति तक; पासफ़्रेज़ से सुरक्षित कुंजी कनेक्शन की जाँच के समय पासफ़्रेज़ माँगती है।</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>जारी रखें</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardEasy</name>
    <message>
        <source>Choose Installation Type</source>
        <translation>इंस्टॉलेशन का प्रकार चुनें</translation>
    </message>
    <message>
        <source>Choose a VPN protocol</source>
        <translation>VPN प्रोटोकॉल चुनें</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>मैनुअल</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>जारी रखें</translation>
    </message>
    <message>
        <source>Skip setup</source>
        <translation>सेटअप छोड़ें</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardInstalling</name>
    <message>
        <source>The server has already been added to the application</source>
        <translation>यह सर्वर पहले ही ऐप्लिकेशन में जोड़ा जा चुका है</translation>
    </message>
    <message>
        <source>Installing</source>
        <translation>इंस्टॉल हो रहा है</translation>
    </message>
    <message>
        <source>The server is busy with another software installing packages. The installation waits until it finishes; you can cancel it.</source>
        <translation>सर्वर किसी दूसरे सॉफ़्टवेयर द्वारा पैकेज इंस्टॉल करने में व्यस्त है। इंस्टॉलेशन उसके पूरा होने तक प्रतीक्षा करता है; आप इसे रद्द कर सकते हैं।</translation>
    </message>
    <message>
        <source>Usually it takes no more than 5 minutes</source>
        <translation>आमतौर पर इसमें 5 मिनट से अधिक नहीं लगते</translation>
    </message>
    <message>
        <source>Cancel installation</source>
        <translation>इंस्टॉलेशन रद्द करें</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardProtocolSettings</name>
    <message>
        <source>The port must be in the range of 1 to 65535</source>
        <translation>पोर्ट 1 से 65535 के बीच होना चाहिए</translation>
    </message>
    <message>
        <source>Installing %1</source>
        <translation>%1 इंस्टॉल हो रहा है</translation>
    </message>
    <message>
        <source>Network protocol</source>
        <translation>नेटवर्क प्रोटोकॉल</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>पोर्ट</translation>
    </message>
    <message>
        <source>Ports</source>
        <translation>पोर्ट</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>इंस्टॉल करें</translation>
    </message>
    <message>
        <source>This protocol is no longer supported.</source>
        <translation>यह प्रोटोकॉल अब समर्थित नहीं है।</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardProtocols</name>
    <message>
        <source>Choose the protocol to install on the server</source>
        <translation>सर्वर पर इंस्टॉल करने के लिए प्रोटोकॉल चुनें</translation>
    </message>
    <message>
        <source>VPN protocol</source>
        <translation>VPN प्रोटोकॉल</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardQrReader</name>
    <message>
        <source>QR code</source>
        <translation>QR कोड</translation>
    </message>
    <message>
        <source>No camera is available on this device. Paste the connection key or open the file with connection settings instead.</source>
        <translation>इस डिवाइस पर कोई कैमरा उपलब्ध नहीं है। इसके बजाय कनेक्शन कुंजी पेस्ट करें या कनेक्शन सेटिंग्स वाली फ़ाइल खोलें।</translation>
    </message>
    <message>
        <source>Other connection options</source>
        <translation>अन्य कनेक्शन विकल्प</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardStart</name>
    <message>
        <source>Let&apos;s get started</source>
        <translation>चलिए शुरू करें</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>जारी रखें</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardTextKey</name>
    <message>
        <source>A line that starts with vpn://...</source>
        <translation>vpn://... से शुरू होने वाली पंक्ति</translation>
    </message>
    <message>
        <source>Connection key</source>
        <translation>कनेक्शन कुंजी</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>कुंजी</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>जारी रखें</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardViewConfig</name>
    <message>
        <source>New connection</source>
        <translation>नया कनेक्शन</translation>
    </message>
    <message>
        <source>Use connection codes only from sources you trust. Codes from public sources may have been created to intercept your data.</source>
        <translation>केवल भरोसेमंद स्रोतों से मिले कनेक्शन कोड का उपयोग करें। सार्वजनिक स्रोतों के कोड आपका डेटा चुराने के लिए बनाए गए हो सकते हैं।</translation>
    </message>
    <message>
        <source>Turn into a TessaroWG connection</source>
        <translation>TessaroWG कनेक्शन में बदलें</translation>
    </message>
    <message>
        <source>Collapse content</source>
        <translation>सामग्री छिपाएँ</translation>
    </message>
    <message>
        <source>Show content</source>
        <translation>सामग्री दिखाएँ</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>कनेक्ट करें</translation>
    </message>
</context>
<context>
    <name>PageShare</name>
    <message>
        <source>Share</source>
        <translation>साझा करें</translation>
    </message>
    <message>
        <source>Save Quenvar config</source>
        <translation>Quenvar कॉन्फ़िगरेशन सहेजें</translation>
    </message>
    <message>
        <source>Save OpenVPN config</source>
        <translation>OpenVPN कॉन्फ़िगरेशन सहेजें</translation>
    </message>
    <message>
        <source>Save WireGuard config</source>
        <translation>WireGuard कॉन्फ़िगरेशन सहेजें</translation>
    </message>
    <message>
        <source>Save TessaroWG config</source>
        <translation>TessaroWG कॉन्फ़िगरेशन सहेजें</translation>
    </message>
    <message>
        <source>Save XRay config</source>
        <translation>XRay कॉन्फ़िगरेशन सहेजें</translation>
    </message>
    <message>
        <source>Connection to </source>
        <translation>कनेक्शन: </translation>
    </message>
    <message>
        <source>File with connection settings to </source>
        <translation>कनेक्शन सेटिंग्स वाली फ़ाइल: </translation>
    </message>
    <message>
        <source>Config revoked</source>
        <translation>कॉन्फ़िगरेशन रद्द किया गया</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>कनेक्शन</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>उपयोगकर्ता</translation>
    </message>
    <message>
        <source>User name cannot be empty</source>
        <translation>उपयोगकर्ता नाम खाली नहीं हो सकता</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>उपयोगकर्ता नाम</translation>
    </message>
    <message>
        <source>New client</source>
        <translation>नया क्लाइंट</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>सर्वर</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>प्रोटोकॉल</translation>
    </message>
    <message>
        <source>Connection format</source>
        <translation>कनेक्शन प्रारूप</translation>
    </message>
    <message>
        <source>Quenvar connection key</source>
        <translation>Quenvar कनेक्शन कुंजी</translation>
    </message>
    <message>
        <source>OpenVPN native format</source>
        <translation>OpenVPN का मूल प्रारूप</translation>
    </message>
    <message>
        <source>WireGuard native format</source>
        <translation>WireGuard का मूल प्रारूप</translation>
    </message>
    <message>
        <source>TessaroWG native format</source>
        <translation>TessaroWG का मूल प्रारूप</translation>
    </message>
    <message>
        <source>XRay native format</source>
        <translation>XRay का मूल प्रारूप</translation>
    </message>
    <message>
        <source>Use for your own devices, or share with those you trust to manage the server.</source>
        <translation>अपने डिवाइस के लिए उपयोग करें, या उन लोगों के साथ साझा करें जिन पर आप सर्वर के प्रबंधन के लिए भरोसा करते हैं।</translation>
    </message>
    <message>
        <source>Share full access to the server and VPN</source>
        <translation>सर्वर और VPN का पूरा एक्सेस साझा करें</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>खोजें</translation>
    </message>
    <message>
        <source>Creation date: %1</source>
        <translation>बनाने की तिथि: %1</translation>
    </message>
    <message>
        <source>Revoke the config for a user - %1?</source>
        <translation>उपयोगकर्ता - %1 का कॉन्फ़िगरेशन रद्द करें?</translation>
    </message>
    <message>
        <source>The user will no longer be able to connect to your server.</source>
        <translation>उपयोगकर्ता अब आपके सर्वर से कनेक्ट नहीं कर पाएगा।</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>रद्द करें</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>जारी रखें</translation>
    </message>
    <message>
        <source>No server can be shared. Add a server of your own to share connections to it.</source>
        <translation>कोई सर्वर साझा नहीं किया जा सकता। कनेक्शन साझा करने के लिए अपना सर्वर जोड़ें।</translation>
    </message>
    <message>
        <source>No protocol on this server can be shared. Install a VPN protocol on the server to share connections to it.</source>
        <translation>इस सर्वर पर कोई प्रोटोकॉल साझा नहीं किया जा सकता। कनेक्शन साझा करने के लिए सर्वर पर एक VPN प्रोटोकॉल इंस्टॉल करें।</translation>
    </message>
</context>
<context>
    <name>PageShareConnection</name>
    <message>
        <source>Config files (*%1)</source>
        <translation>कॉन्फ़िगरेशन फ़ाइलें (*%1)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>कॉपी करें</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>कॉपी किया गया</translation>
    </message>
    <message>
        <source>Copy config string</source>
        <translation>कॉन्फ़िगरेशन स्ट्रिंग कॉपी करें</translation>
    </message>
    <message>
        <source>Save to file</source>
        <translation>फ़ाइल में सहेजें</translation>
    </message>
    <message>
        <source>Show connection settings</source>
        <translation>कनेक्शन सेटिंग्स दिखाएँ</translation>
    </message>
    <message>
        <source>To read the QR code in the Quenvar app, open the &quot;+&quot; tab and choose &quot;QR code&quot;</source>
        <translation>Quenvar ऐप्लिकेशन में QR कोड पढ़ने के लिए &quot;+&quot; टैब खोलें और &quot;QR कोड&quot; चुनें</translation>
    </message>
</context>
<context>
    <name>PageShareFullAccess</name>
    <message>
        <source>Quenvar full access to </source>
        <translation>Quenvar का पूरा एक्सेस: </translation>
    </message>
    <message>
        <source>File with full access settings to </source>
        <translation>पूरे एक्सेस की सेटिंग्स वाली फ़ाइल: </translation>
    </message>
    <message>
        <source>Save Quenvar config</source>
        <translation>Quenvar कॉन्फ़िगरेशन सहेजें</translation>
    </message>
    <message>
        <source>Full access to the server and VPN</source>
        <translation>सर्वर और VPN का पूरा एक्सेस</translation>
    </message>
    <message>
        <source>We recommend that you use full access to the server only for your own additional devices.
If you share full access with other people, they can remove and add protocols and services to the server, which will cause the VPN to work incorrectly for all users.</source>
        <translation>हम सलाह देते हैं कि सर्वर का पूरा एक्सेस केवल अपने अतिरिक्त डिवाइस के लिए उपयोग करें।
यदि आप दूसरों के साथ पूरा एक्सेस साझा करते हैं, तो वे सर्वर पर प्रोटोकॉल और सेवाएँ हटा और जोड़ सकते हैं, जिससे सभी उपयोगकर्ताओं के लिए VPN ठीक से काम नहीं करेगा।</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>सर्वर</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>साझा करें</translation>
    </message>
</context>
<context>
    <name>PageStart</name>
    <message>
        <source>Logging was disabled after 14 days, log files were deleted</source>
        <translation>14 दिनों के बाद लॉगिंग बंद कर दी गई, लॉग फ़ाइलें हटा दी गईं</translation>
    </message>
    <message>
        <source>Settings restored from backup file</source>
        <translation>बैकअप फ़ाइल से सेटिंग्स पुनर्स्थापित हुईं</translation>
    </message>
    <message>
        <source>Logging is enabled. Note that logs will be automatically disabled after 14 days, and all log files will be deleted.</source>
        <translation>लॉगिंग चालू है। ध्यान दें कि 14 दिनों के बाद लॉग अपने-आप बंद हो जाएँगे और सभी लॉग फ़ाइलें हटा दी जाएँगी।</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>होम</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>साझा करें</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>सेटिंग्स</translation>
    </message>
    <message>
        <source>Add connection</source>
        <translation>कनेक्शन जोड़ें</translation>
    </message>
</context>
<context>
    <name>PassphraseRequestDrawer</name>
    <message>
        <source>Private key passphrase</source>
        <translation>प्राइवेट कुंजी का पासफ़्रेज़</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>सहेजें</translation>
    </message>
</context>
<context>
    <name>PopupType</name>
    <message>
        <source>Close</source>
        <translation>बंद करें</translation>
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
        <translation>Halvorine एक तेज़, आधुनिक और सुरक्षित प्रोटोकॉल है। यह कठिन नेटवर्क परिस्थितियों में भी तेज़ गति और स्थिर काम देता है।</translation>
    </message>
    <message>
        <source>IPsec</source>
        <translation>IPsec</translation>
    </message>
    <message>
        <source>Website in Tor network</source>
        <translation>Tor नेटवर्क में साइट</translation>
    </message>
    <message>
        <source>DNS server</source>
        <translation>DNS सर्वर</translation>
    </message>
    <message>
        <source>SFTP file sharing service</source>
        <translation>SFTP फ़ाइल साझा करने की सेवा</translation>
    </message>
    <message>
        <source>SOCKS5 proxy server</source>
        <translation>SOCKS5 प्रॉक्सी सर्वर</translation>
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
        <translation>Halvorine एक तेज़, आधुनिक और सुरक्षित प्रोटोकॉल है। यह कठिन नेटवर्क परिस्थितियों में भी स्थिर रूप से काम करता है।</translation>
    </message>
    <message>
        <source>This protocol is no longer supported.</source>
        <translation>यह प्रोटोकॉल अब समर्थित नहीं है।</translation>
    </message>
    <message>
        <source>A popular protocol with flexible settings. Keys are exchanged over SSL/TLS.</source>
        <translation>लचीली सेटिंग्स वाला लोकप्रिय प्रोटोकॉल। कुंजियों के आदान-प्रदान के लिए SSL/TLS का उपयोग होता है।</translation>
    </message>
    <message>
        <source>Halvorine is a popular protocol with high speed and low power consumption.</source>
        <translation>Halvorine तेज़ गति और कम बिजली खपत वाला लोकप्रिय प्रोटोकॉल है।</translation>
    </message>
    <message>
        <source>XRay with REALITY disguises protected traffic as web traffic and guards against active probing. It is highly resistant to detection and offers high speed.</source>
        <translation>REALITY के साथ XRay सुरक्षित ट्रैफ़िक को वेब ट्रैफ़िक जैसा दिखाता है और सक्रिय जाँच (active probing) से बचाता है। इसे पहचानना बहुत कठिन है और यह तेज़ गति देता है।</translation>
    </message>
    <message>
        <source>IKEv2/IPsec -  Modern stable protocol, a bit faster than others, restores connection after signal loss. It has native support on the latest versions of Android and iOS.</source>
        <translation>IKEv2/IPsec - आधुनिक स्थिर प्रोटोकॉल, दूसरों से थोड़ा तेज़, सिग्नल खोने के बाद कनेक्शन बहाल करता है। Android और iOS के नवीनतम संस्करणों में इसका मूल समर्थन है।</translation>
    </message>
    <message>
        <source>Deploy a WordPress site on the Tor network in two clicks.</source>
        <translation>दो क्लिक में Tor नेटवर्क पर WordPress साइट तैनात करें।</translation>
    </message>
    <message>
        <source>Replace the current DNS server with your own. This will increase your privacy level.</source>
        <translation>वर्तमान DNS सर्वर को अपने सर्वर से बदलें। इससे आपकी गोपनीयता का स्तर बढ़ेगा।</translation>
    </message>
    <message>
        <source>Create a file vault on your server to securely store and transfer files.</source>
        <translation>फ़ाइलों को सुरक्षित रूप से रखने और भेजने के लिए अपने सर्वर पर फ़ाइल भंडार बनाएँ।</translation>
    </message>
    <message>
        <source>Telegram MTProto proxy server</source>
        <translation>Telegram MTProto प्रॉक्सी सर्वर</translation>
    </message>
    <message>
        <source>Telegram MTProto proxy (Telemt, Rust)</source>
        <translation>Telegram MTProto प्रॉक्सी (Telemt, Rust)</translation>
    </message>
    <message>
        <source>A time-tested protocol with a long record of security audits and very flexible settings. Keys are exchanged over SSL/TLS. Its traffic has a recognisable signature, so deep packet inspection systems can detect and block it.

Features:
* Available on every Halvorine platform
* Normal battery consumption on mobile devices
* Flexible customization for various devices and OS
* Operates over both TCP and UDP protocols</source>
        <translation>समय की कसौटी पर खरा प्रोटोकॉल, जिसके कई सुरक्षा ऑडिट हो चुके हैं और जिसकी सेटिंग्स बहुत लचीली हैं। कुंजियों का आदान-प्रदान SSL/TLS पर होता है। इसके ट्रैफ़िक का एक पहचाना जाने वाला हस्ताक्षर है, इसलिए डीप पैकेट इंस्पेक्शन सिस्टम इसे पहचानकर ब्लॉक कर सकते हैं।

विशेषताएँ:
* Halvorine के सभी प्लेटफ़ॉर्म पर उपलब्ध
* मोबाइल डिवाइस पर सामान्य बैटरी खपत
* विभिन्न डिवाइस और OS के लिए लचीला अनुकूलन
* TCP और UDP दोनों प्रोटोकॉल पर काम करता है</translation>
    </message>
    <message>
        <source>A lean modern protocol with a small code base, fast connection set-up and high throughput. Its handshake has a fixed, easily recognised form, so deep packet inspection systems can detect and block it.

Features:
* Available on every Halvorine platform
* Low power consumption on mobile devices
* Minimal configuration required
* Easily detected by DPI systems (susceptible to blocking)
* Operates over UDP protocol</source>
        <translation>छोटे कोड बेस, तेज़ कनेक्शन सेटअप और उच्च थ्रूपुट वाला हल्का आधुनिक प्रोटोकॉल। इसके हैंडशेक का रूप स्थिर और आसानी से पहचाना जाने वाला है, इसलिए डीप पैकेट इंस्पेक्शन सिस्टम इसे पहचानकर ब्लॉक कर सकते हैं।

विशेषताएँ:
* Halvorine के सभी प्लेटफ़ॉर्म पर उपलब्ध
* मोबाइल डिवाइस पर कम बिजली खपत
* न्यूनतम कॉन्फ़िगरेशन की आवश्यकता
* DPI सिस्टम द्वारा आसानी से पहचाना जाता है (ब्लॉक होने की आशंका)
* UDP प्रोटोकॉल पर काम करता है</translation>
    </message>
    <message>
        <source>A protocol built on the proven WireGuard design that keeps its speed and simplicity and adds traffic obfuscation: packet sizes, headers and junk packets are varied so that the connection does not look like a VPN to deep packet inspection systems.

Features:
* Available on every Halvorine platform
* Low battery consumption on mobile devices
* Minimal settings required
* Undetectable by traffic analysis systems (DPI)
* Operates over UDP protocol</source>
        <translation>WireGuard के आज़माए हुए डिज़ाइन पर बना प्रोटोकॉल, जो उसकी गति और सरलता बनाए रखता है और ट्रैफ़िक ऑब्फ़स्केशन जोड़ता है: पैकेट के आकार, हेडर और जंक पैकेट बदलते रहते हैं, ताकि डीप पैकेट इंस्पेक्शन सिस्टम को कनेक्शन VPN जैसा न लगे।

विशेषताएँ:
* Halvorine के सभी प्लेटफ़ॉर्म पर उपलब्ध
* मोबाइल डिवाइस पर कम बैटरी खपत
* न्यूनतम सेटिंग्स की आवश्यकता
* ट्रैफ़िक विश्लेषण सिस्टम (DPI) द्वारा पहचाना नहीं जा सकता
* UDP प्रोटोकॉल पर काम करता है</translation>
    </message>
    <message>
        <source>XRay with REALITY makes the connection look like ordinary HTTPS traffic to a well-known web site and answers active probes the way that site would, so deep packet inspection systems find nothing to block.

Features:
* Resistant to active probing and DPI detection
* No special configuration required to disguise traffic
* Highly effective in heavily censored regions
* Minimal battery consumption on devices
* Operates over TCP protocol</source>
        <translation>REALITY के साथ XRay कनेक्शन को किसी प्रसिद्ध वेबसाइट के सामान्य HTTPS ट्रैफ़िक जैसा बनाता है और सक्रिय जाँचों का जवाब उसी तरह देता है जैसे वह साइट देती, इसलिए डीप पैकेट इंस्पेक्शन सिस्टम को ब्लॉक करने के लिए कुछ नहीं मिलता।

विशेषताएँ:
* सक्रिय जाँच और DPI पहचान के प्रति प्रतिरोधी
* ट्रैफ़िक छिपाने के लिए किसी विशेष कॉन्फ़िगरेशन की आवश्यकता नहीं
* भारी सेंसरशिप वाले क्षेत्रों में बहुत प्रभावी
* डिवाइस पर न्यूनतम बैटरी खपत
* TCP प्रोटोकॉल पर काम करता है</translation>
    </message>
    <message>
        <source>IKEv2 with IPsec is a modern, stable protocol that re-establishes the connection quickly after a network change or signal loss and is supported natively by most operating systems. Its traffic is easy to recognise, so deep packet inspection systems can detect and block it.

Features:
* In Halvorine available on Windows only
* Low battery consumption on mobile devices
* Minimal configuration required
* Detectable by DPI analysis systems(easily blocked)
* Operates over UDP protocol(ports 500 and 4500)</source>
        <translation>IPsec के साथ IKEv2 एक आधुनिक, स्थिर प्रोटोकॉल है जो नेटवर्क बदलने या सिग्नल खोने के बाद कनेक्शन जल्दी बहाल करता है और अधिकांश ऑपरेटिंग सिस्टम में मूल रूप से समर्थित है। इसका ट्रैफ़िक आसानी से पहचाना जाता है, इसलिए डीप पैकेट इंस्पेक्शन सिस्टम इसे पहचानकर ब्लॉक कर सकते हैं।

विशेषताएँ:
* Halvorine में केवल Windows पर उपलब्ध
* मोबाइल डिवाइस पर कम बैटरी खपत
* न्यूनतम कॉन्फ़िगरेशन की आवश्यकता
* DPI विश्लेषण सिस्टम द्वारा पहचाना जा सकता है (आसानी से ब्लॉक होता है)
* UDP प्रोटोकॉल पर काम करता है (पोर्ट 500 और 4500)</translation>
    </message>
    <message>
        <source>DNS Service</source>
        <translation>DNS सेवा</translation>
    </message>
    <message>
        <source>After installation, a file storage is created on your server. You can reach it with any SFTP client or mount it as a disk on your computer and keep and exchange files securely. See the support section for details.</source>
        <translation>इंस्टॉलेशन के बाद आपके सर्वर पर एक फ़ाइल भंडार बनता है। आप किसी भी SFTP क्लाइंट से इस तक पहुँच सकते हैं या इसे अपने कंप्यूटर पर डिस्क के रूप में माउंट करके फ़ाइलें सुरक्षित रूप से रख और साझा कर सकते हैं। विवरण के लिए सहायता अनुभाग देखें।</translation>
    </message>
    <message>
        <source>Telegram MTProto proxy server. Allows Telegram clients to connect through your server using the MTProto protocol. Supports FakeTLS mode for bypassing DPI-based blocking.</source>
        <translation>Telegram MTProto प्रॉक्सी सर्वर। Telegram क्लाइंट को MTProto प्रोटोकॉल के ज़रिए आपके सर्वर से होकर कनेक्ट करने देता है। DPI-आधारित ब्लॉकिंग से बचने के लिए FakeTLS मोड का समर्थन करता है।</translation>
    </message>
    <message>
        <source>Telegram MTProto proxy powered by Telemt (Rust). Supports secure and TLS fronting modes with optional traffic masking.</source>
        <translation>Telemt (Rust) पर आधारित Telegram MTProto प्रॉक्सी। वैकल्पिक ट्रैफ़िक मास्किंग के साथ secure और TLS fronting मोड का समर्थन करता है।</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>स्वचालित</translation>
    </message>
    <message>
        <source>The Halvorine protocol will be installed. It gives high speed and stable operation even in difficult network conditions.</source>
        <translation>Halvorine प्रोटोकॉल इंस्टॉल किया जाएगा। यह कठिन नेटवर्क परिस्थितियों में भी तेज़ गति और स्थिर काम देता है।</translation>
    </message>
    <message>
        <source> (version 2)</source>
        <translation> (संस्करण 2)</translation>
    </message>
    <message>
        <source> (version 1.5)</source>
        <translation> (संस्करण 1.5)</translation>
    </message>
    <message>
        <source>SFTP service</source>
        <translation>SFTP सेवा</translation>
    </message>
    <message>
        <source>No error</source>
        <translation>कोई त्रुटि नहीं</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>अज्ञात त्रुटि</translation>
    </message>
    <message>
        <source>Function not implemented</source>
        <translation>फ़ंक्शन लागू नहीं है</translation>
    </message>
    <message>
        <source>Background service is not running</source>
        <translation>बैकग्राउंड सेवा नहीं चल रही है</translation>
    </message>
    <message>
        <source>The selected protocol is not supported on the current platform</source>
        <translation>चुना गया प्रोटोकॉल वर्तमान प्लेटफ़ॉर्म पर समर्थित नहीं है</translation>
    </message>
    <message>
        <source>Server check failed</source>
        <translation>सर्वर की जाँच विफल रही</translation>
    </message>
    <message>
        <source>Server port already used. Check for another software</source>
        <translation>सर्वर पोर्ट पहले से उपयोग में है। किसी दूसरे सॉफ़्टवेयर की जाँच करें</translation>
    </message>
    <message>
        <source>Server error: Docker container missing</source>
        <translation>सर्वर त्रुटि: Docker कंटेनर मौजूद नहीं है</translation>
    </message>
    <message>
        <source>Server error: Docker failed</source>
        <translation>सर्वर त्रुटि: Docker विफल रहा</translation>
    </message>
    <message>
        <source>Installation canceled by user</source>
        <translation>उपयोगकर्ता ने इंस्टॉलेशन रद्द किया</translation>
    </message>
    <message>
        <source>The user is not a member of the sudo group</source>
        <translation>उपयोगकर्ता sudo समूह का सदस्य नहीं है</translation>
    </message>
    <message>
        <source>Server error: Package manager error</source>
        <translation>सर्वर त्रुटि: पैकेज मैनेजर त्रुटि</translation>
    </message>
    <message>
        <source>The sudo package is not pre-installed on the server</source>
        <translation>सर्वर पर sudo पैकेज पहले से इंस्टॉल नहीं है</translation>
    </message>
    <message>
        <source>The server user&apos;s home directory is not accessible</source>
        <translation>सर्वर उपयोगकर्ता की होम डायरेक्टरी तक पहुँचा नहीं जा सकता</translation>
    </message>
    <message>
        <source>Action not allowed in sudoers</source>
        <translation>sudoers में यह कार्रवाई अनुमत नहीं है</translation>
    </message>
    <message>
        <source>The user&apos;s password is required</source>
        <translation>उपयोगकर्ता का पासवर्ड आवश्यक है</translation>
    </message>
    <message>
        <source>Docker error: runc doesn&apos;t work on cgroups v2</source>
        <translation>Docker त्रुटि: runc cgroups v2 पर काम नहीं करता</translation>
    </message>
    <message>
        <source>Server error: cgroup mountpoint does not exist</source>
        <translation>सर्वर त्रुटि: cgroup माउंटपॉइंट मौजूद नहीं है</translation>
    </message>
    <message>
        <source>Docker error: The pull rate limit has been reached</source>
        <translation>Docker त्रुटि: पुल दर की सीमा पूरी हो गई है</translation>
    </message>
    <message>
        <source>Server error: Linux kernel is too old</source>
        <translation>सर्वर त्रुटि: Linux कर्नेल बहुत पुराना है</translation>
    </message>
    <message>
        <source>Server error: invalid or unreadable XRay server configuration</source>
        <translation>सर्वर त्रुटि: XRay सर्वर का कॉन्फ़िगरेशन अमान्य है या पढ़ा नहीं जा सकता</translation>
    </message>
    <message>
        <source>Server error: XRay server has no VLESS clients</source>
        <translation>सर्वर त्रुटि: XRay सर्वर में कोई VLESS क्लाइंट नहीं है</translation>
    </message>
    <message>
        <source>Server error: failed to read XRay Reality keys from the server</source>
        <translation>सर्वर त्रुटि: सर्वर से XRay Reality कुंजियाँ पढ़ी नहीं जा सकीं</translation>
    </message>
    <message>
        <source>Server error: The default container runtime available for installation on this server is not supported.
 Install Docker Engine on the server manually and try again.</source>
        <translation>सर्वर त्रुटि: इस सर्वर पर इंस्टॉलेशन के लिए उपलब्ध डिफ़ॉल्ट कंटेनर रनटाइम समर्थित नहीं है।
 सर्वर पर Docker Engine मैन्युअल रूप से इंस्टॉल करें और फिर से प्रयास करें।</translation>
    </message>
    <message>
        <source>Container runtime error: The container runtime service is not running.
 Check the container runtime service on the server, or wait about a minute and try again.</source>
        <translation>कंटेनर रनटाइम त्रुटि: कंटेनर रनटाइम सेवा नहीं चल रही है।
 सर्वर पर कंटेनर रनटाइम सेवा की जाँच करें, या लगभग एक मिनट प्रतीक्षा करके फिर से प्रयास करें।</translation>
    </message>
    <message>
        <source>SSH request was denied</source>
        <translation>SSH अनुरोध अस्वीकार कर दिया गया</translation>
    </message>
    <message>
        <source>SSH request was interrupted</source>
        <translation>SSH अनुरोध बाधित हुआ</translation>
    </message>
    <message>
        <source>SSH internal error</source>
        <translation>SSH आंतरिक त्रुटि</translation>
    </message>
    <message>
        <source>Invalid private key or invalid passphrase entered</source>
        <translation>अमान्य प्राइवेट कुंजी या गलत पासफ़्रेज़ दर्ज किया गया</translation>
    </message>
    <message>
        <source>The selected private key format is not supported, use openssh ED25519 key types or PEM key types</source>
        <translation>चुना गया प्राइवेट कुंजी प्रारूप समर्थित नहीं है, openssh ED25519 या PEM प्रकार की कुंजियों का उपयोग करें</translation>
    </message>
    <message>
        <source>Timeout connecting to server</source>
        <translation>सर्वर से कनेक्ट करने का समय समाप्त हो गया</translation>
    </message>
    <message>
        <source>The connection to the server was lost</source>
        <translation>सर्वर से कनेक्शन टूट गया</translation>
    </message>
    <message>
        <source>The server asks for more than the password at login (for example a one-time code); log in with a key instead</source>
        <translation>लॉगिन के समय सर्वर पासवर्ड के अलावा भी कुछ माँगता है (जैसे एक बार का कोड); इसके बजाय कुंजी से लॉगिन करें</translation>
    </message>
    <message>
        <source>SCP error: Generic failure</source>
        <translation>SCP त्रुटि: सामान्य विफलता</translation>
    </message>
    <message>
        <source>The OpenVPN configuration file is missing</source>
        <translation>ओपन प्रोटोकॉल की कॉन्फ़िगरेशन फ़ाइल मौजूद नहीं है</translation>
    </message>
    <message>
        <source>OpenVPN management server error</source>
        <translation>ओपन प्रोटोकॉल के प्रबंधन सर्वर में त्रुटि</translation>
    </message>
    <message>
        <source>The OpenVPN executable is missing</source>
        <translation>ओपन प्रोटोकॉल की एक्ज़ीक्यूटेबल फ़ाइल मौजूद नहीं है</translation>
    </message>
    <message>
        <source>Halvorine helper service error</source>
        <translation>Halvorine की सहायक सेवा में त्रुटि</translation>
    </message>
    <message>
        <source>Cannot connect: another protected connection is active</source>
        <translation>कनेक्ट नहीं हो सका: कोई दूसरा सुरक्षित कनेक्शन सक्रिय है</translation>
    </message>
    <message>
        <source>Cannot set up the TAP network adapter</source>
        <translation>TAP नेटवर्क एडेप्टर सेट अप नहीं हो सका</translation>
    </message>
    <message>
        <source>Address pool error: no free addresses left</source>
        <translation>पता पूल त्रुटि: कोई पता उपलब्ध नहीं है</translation>
    </message>
    <message>
        <source>OpenSSL failed</source>
        <translation>OpenSSL विफल रहा</translation>
    </message>
    <message>
        <source>The config does not contain any containers and credentials for connecting to the server</source>
        <translation>कॉन्फ़िगरेशन में सर्वर से कनेक्ट करने के लिए कोई कंटेनर और क्रेडेंशियल नहीं हैं</translation>
    </message>
    <message>
        <source>Unable to open config file</source>
        <translation>कॉन्फ़िगरेशन फ़ाइल खोली नहीं जा सकी</translation>
    </message>
    <message>
        <source>No connection protocols are installed.
 Install a protocol container first</source>
        <translation>कोई कनेक्शन प्रोटोकॉल इंस्टॉल नहीं है।
 पहले प्रोटोकॉल कंटेनर इंस्टॉल करें</translation>
    </message>
    <message>
        <source>Backup files cannot be imported here. Use &apos;Restore from backup&apos; instead.</source>
        <translation>बैकअप फ़ाइलें यहाँ आयात नहीं की जा सकतीं। इसके बजाय &quot;बैकअप से पुनर्स्थापित करें&quot; का उपयोग करें।</translation>
    </message>
    <message>
        <source>Backup file is corrupted or has invalid format</source>
        <translation>बैकअप फ़ाइल क्षतिग्रस्त है या उसका प्रारूप अमान्य है</translation>
    </message>
    <message>
        <source>This legacy subscription format is no longer supported</source>
        <translation>यह पुराना सदस्यता प्रारूप अब समर्थित नहीं है</translation>
    </message>
    <message>
        <source>This protocol is no longer supported. Please select another protocol or remove this container from the server settings.</source>
        <translation>यह प्रोटोकॉल अब समर्थित नहीं है। कृपया कोई दूसरा प्रोटोकॉल चुनें या सर्वर सेटिंग्स से यह कंटेनर हटाएँ।</translation>
    </message>
    <message>
        <source>Protected connection error</source>
        <translation>सुरक्षित कनेक्शन त्रुटि</translation>
    </message>
    <message>
        <source>Error when retrieving configuration from API</source>
        <translation>API से कॉन्फ़िगरेशन प्राप्त करते समय त्रुटि</translation>
    </message>
    <message>
        <source>This config has already been added to the application</source>
        <translation>यह कॉन्फ़िगरेशन पहले ही ऐप्लिकेशन में जोड़ा जा चुका है</translation>
    </message>
    <message>
        <source>In the response from the server, an empty config was received</source>
        <translation>सर्वर के जवाब में खाली कॉन्फ़िगरेशन मिला</translation>
    </message>
    <message>
        <source>Server response timeout on api request</source>
        <translation>API अनुरोध पर सर्वर के जवाब का समय समाप्त हो गया</translation>
    </message>
    <message>
        <source>SSL error occurred</source>
        <translation>SSL त्रुटि हुई</translation>
    </message>
    <message>
        <source>Missing TGW public key</source>
        <translation>TGW सार्वजनिक कुंजी मौजूद नहीं है</translation>
    </message>
    <message>
        <source>Failed to decrypt response payload</source>
        <translation>जवाब का पेलोड डिक्रिप्ट नहीं हो सका</translation>
    </message>
    <message>
        <source>Missing list of available services</source>
        <translation>उपलब्ध सेवाओं की सूची मौजूद नहीं है</translation>
    </message>
    <message>
        <source>The limit of allowed configurations per subscription has been exceeded</source>
        <translation>प्रति सदस्यता अनुमत कॉन्फ़िगरेशन की सीमा पार हो गई है</translation>
    </message>
    <message>
        <source>A migration error has occurred. Please contact our technical support</source>
        <translation>माइग्रेशन त्रुटि हुई। कृपया हमारी तकनीकी सहायता से संपर्क करें</translation>
    </message>
    <message>
        <source>Please update the application to use this feature</source>
        <translation>इस सुविधा का उपयोग करने के लिए कृपया ऐप्लिकेशन अपडेट करें</translation>
    </message>
    <message>
        <source>Your Halvorine subscription has expired.
 Check your email: renewal instructions were sent there.
 If there is no email, contact support.</source>
        <translation>Halvorine सदस्यता समाप्त हो गई है।
 अपना ईमेल देखें: नवीनीकरण के निर्देश वहाँ भेजे गए हैं।
 यदि ईमेल नहीं मिला है, तो सहायता से संपर्क करें।</translation>
    </message>
    <message>
        <source>Unable to process purchase</source>
        <translation>खरीद संसाधित नहीं हो सकी</translation>
    </message>
    <message>
        <source>No active subscription found</source>
        <translation>कोई सक्रिय सदस्यता नहीं मिली</translation>
    </message>
    <message>
        <source>No purchased subscriptions found. Please purchase a subscription first</source>
        <translation>कोई खरीदी गई सदस्यता नहीं मिली। कृपया पहले सदस्यता खरीदें</translation>
    </message>
    <message>
        <source>This email address has already been used to activate a trial</source>
        <translation>यह ईमेल पता पहले ही ट्रायल सक्रिय करने के लिए उपयोग किया जा चुका है</translation>
    </message>
    <message>
        <source>CAPTCHA verification is required</source>
        <translation>CAPTCHA सत्यापन आवश्यक है</translation>
    </message>
    <message>
        <source>CAPTCHA was incorrect. Please try again</source>
        <translation>CAPTCHA गलत था। कृपया फिर से प्रयास करें</translation>
    </message>
    <message>
        <source>CAPTCHA refreshed. Please try again</source>
        <translation>CAPTCHA रीफ़्रेश हुआ। कृपया फिर से प्रयास करें</translation>
    </message>
    <message>
        <source>Too many requests. Please try again later</source>
        <translation>बहुत अधिक अनुरोध। कृपया बाद में फिर से प्रयास करें</translation>
    </message>
    <message>
        <source>QFile error: The file could not be opened</source>
        <translation>QFile त्रुटि: फ़ाइल खोली नहीं जा सकी</translation>
    </message>
    <message>
        <source>QFile error: An error occurred when reading from the file</source>
        <translation>QFile त्रुटि: फ़ाइल पढ़ते समय त्रुटि हुई</translation>
    </message>
    <message>
        <source>QFile error: The file could not be accessed</source>
        <translation>QFile त्रुटि: फ़ाइल तक पहुँचा नहीं जा सका</translation>
    </message>
    <message>
        <source>QFile error: An unspecified error occurred</source>
        <translation>QFile त्रुटि: एक अनिर्दिष्ट त्रुटि हुई</translation>
    </message>
    <message>
        <source>QFile error: A fatal error occurred</source>
        <translation>QFile त्रुटि: एक गंभीर त्रुटि हुई</translation>
    </message>
    <message>
        <source>QFile error: The operation was aborted</source>
        <translation>QFile त्रुटि: कार्रवाई रद्द कर दी गई</translation>
    </message>
    <message>
        <source>Internal error</source>
        <translation>आंतरिक त्रुटि</translation>
    </message>
    <message>
        <source>ErrorCode: %1. </source>
        <translation>त्रुटि कोड: %1. </translation>
    </message>
    <message>
        <source>Server error: the OpenVPN certificate or key files on the server hold something other than one certificate or key</source>
        <translation>सर्वर त्रुटि: सर्वर पर OpenVPN प्रमाणपत्र या कुंजी फ़ाइलों में एक प्रमाणपत्र या कुंजी के अलावा कुछ और है</translation>
    </message>
    <message>
        <source>Server error: easy-rsa on the server could not sign the OpenVPN client certificate</source>
        <translation>सर्वर त्रुटि: सर्वर पर easy-rsa OpenVPN क्लाइंट प्रमाणपत्र पर हस्ताक्षर नहीं कर सका</translation>
    </message>
    <message>
        <source>The config is too large to import: it may be at most 1 MB</source>
        <translation>कॉन्फ़िग आयात करने के लिए बहुत बड़ा है: यह अधिकतम 1 MB हो सकता है</translation>
    </message>
    <message>
        <source>This Xray configuration cannot be used: parts of it that this client removes carry traffic of other parts, which would then go elsewhere than the configuration says</source>
        <translation>यह Xray कॉन्फ़िगरेशन इस्तेमाल नहीं किया जा सकता: यह क्लाइंट इसके वे हिस्से हटाता है जिनसे दूसरे हिस्सों का ट्रैफ़िक जाता है, तो ट्रैफ़िक कॉन्फ़िगरेशन में लिखे से अलग जगह जाता</translation>
    </message>
</context>
<context>
    <name>RemoveContainerButton</name>
    <message>
        <source>Remove %1</source>
        <translation>%1 हटाएँ</translation>
    </message>
    <message>
        <source>Cannot remove active container</source>
        <translation>सक्रिय कंटेनर हटाया नहीं जा सकता</translation>
    </message>
    <message>
        <source>Remove %1 from server?</source>
        <translation>%1 को सर्वर से हटाएँ?</translation>
    </message>
    <message>
        <source>All users with whom you shared a connection with will no longer be able to connect to it.</source>
        <translation>जिन उपयोगकर्ताओं के साथ आपने कनेक्शन साझा किया है, वे अब उससे कनेक्ट नहीं कर पाएँगे।</translation>
    </message>
</context>
<context>
    <name>RemoveServerButton</name>
    <message>
        <source>Cannot remove server during active connection</source>
        <translation>सक्रिय कनेक्शन के दौरान सर्वर हटाया नहीं जा सकता</translation>
    </message>
    <message>
        <source>Remove server from application</source>
        <translation>सर्वर को ऐप्लिकेशन से हटाएँ</translation>
    </message>
    <message>
        <source>Do you want to remove the server from application?</source>
        <translation>क्या आप सर्वर को ऐप्लिकेशन से हटाना चाहते हैं?</translation>
    </message>
    <message>
        <source>All installed services and protocols will still remain on the server.</source>
        <translation>सभी इंस्टॉल सेवाएँ और प्रोटोकॉल सर्वर पर बने रहेंगे।</translation>
    </message>
</context>
<context>
    <name>SecureServersRepository</name>
    <message>
        <source>Server</source>
        <translation>सर्वर</translation>
    </message>
</context>
<context>
    <name>ServersUiController</name>
    <message>
        <source>Legacy API v1 configs are no longer supported. Remove this server to continue.</source>
        <translation>पुराने API v1 कॉन्फ़िगरेशन अब समर्थित नहीं हैं। जारी रखने के लिए यह सर्वर हटाएँ।</translation>
    </message>
    <message>
        <source>Use the remove action to delete this legacy config.</source>
        <translation>इस पुराने कॉन्फ़िगरेशन को मिटाने के लिए हटाने की कार्रवाई का उपयोग करें।</translation>
    </message>
    <message>
        <source>The server name could not be saved</source>
        <translation>सर्वर का नाम सहेजा नहीं जा सका</translation>
    </message>
</context>
<context>
    <name>SettingsSaveFlow</name>
    <message>
        <source>Unable change settings while there is an active connection</source>
        <translation>सक्रिय कनेक्शन के दौरान सेटिंग्स नहीं बदली जा सकतीं</translation>
    </message>
    <message>
        <source>Save settings?</source>
        <translation>सेटिंग्स सहेजें?</translation>
    </message>
    <message>
        <source>All users with whom you shared a connection with will no longer be able to connect to it.</source>
        <translation>जिन उपयोगकर्ताओं के साथ आपने कनेक्शन साझा किया है, वे अब उससे कनेक्ट नहीं कर पाएँगे।</translation>
    </message>
    <message>
        <source>Only the settings for this device will be changed</source>
        <translation>केवल इस डिवाइस की सेटिंग्स बदली जाएँगी</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>जारी रखें</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>रद्द करें</translation>
    </message>
</context>
<context>
    <name>SettingsUiController</name>
    <message>
        <source>All settings have been reset to default values</source>
        <translation>सभी सेटिंग्स डिफ़ॉल्ट मानों पर रीसेट कर दी गईं</translation>
    </message>
    <message>
        <source>Primary DNS cannot be empty</source>
        <translation>प्राथमिक DNS खाली नहीं हो सकता</translation>
    </message>
    <message>
        <source>Enter a valid IPv4 address</source>
        <translation>मान्य IPv4 पता दर्ज करें</translation>
    </message>
    <message>
        <source>The service has written no logs to export</source>
        <translation>सेवा ने निर्यात के लिए कोई लॉग नहीं लिखा है</translation>
    </message>
    <message>
        <source>There are no logs to export</source>
        <translation>निर्यात के लिए कोई लॉग नहीं है</translation>
    </message>
</context>
<context>
    <name>ShareLinks</name>
    <message>
        <source>SS URI is too short</source>
        <translation>SS URI बहुत छोटा है</translation>
    </message>
    <message>
        <source>Can&apos;t find the colon separator between method and password</source>
        <translation>मेथड और पासवर्ड के बीच कोलन विभाजक नहीं मिला</translation>
    </message>
    <message>
        <source>Can&apos;t find the at separator between password and hostname</source>
        <translation>पासवर्ड और होस्ट नाम के बीच @ विभाजक नहीं मिला</translation>
    </message>
    <message>
        <source>Can&apos;t find the colon separator between hostname and port</source>
        <translation>होस्ट नाम और पोर्ट के बीच कोलन विभाजक नहीं मिला</translation>
    </message>
    <message>
        <source>Invalid ssd link: should begin with ssd://</source>
        <translation>अमान्य ssd लिंक: ssd:// से शुरू होना चाहिए</translation>
    </message>
    <message>
        <source>Invalid ssd link: base64 parse failed</source>
        <translation>अमान्य ssd लिंक: base64 पार्स विफल</translation>
    </message>
    <message>
        <source>Invalid ssd link: json parse failed</source>
        <translation>अमान्य ssd लिंक: json पार्स विफल</translation>
    </message>
    <message>
        <source>Invalid ssd link: json: field %1 must exist</source>
        <translation>अमान्य ssd लिंक: json: फ़ील्ड %1 मौजूद होना चाहिए</translation>
    </message>
    <message>
        <source>Invalid ssd link: json: field %1 must be of type &apos;string&apos;</source>
        <translation>अमान्य ssd लिंक: json: फ़ील्ड %1 &apos;string&apos; प्रकार का होना चाहिए</translation>
    </message>
    <message>
        <source>Invalid ssd link: json: field %1 must be valid port number</source>
        <translation>अमान्य ssd लिंक: json: फ़ील्ड %1 मान्य पोर्ट संख्या होना चाहिए</translation>
    </message>
    <message>
        <source>Invalid ssd link: rc4-md5 encryption is not supported by v2ray-core</source>
        <translation>अमान्य ssd लिंक: v2ray-core rc4-md5 एन्क्रिप्शन का समर्थन नहीं करता</translation>
    </message>
    <message>
        <source>Invalid ssd link: json: field %1 must be an array</source>
        <translation>अमान्य ssd लिंक: json: फ़ील्ड %1 ऐरे होना चाहिए</translation>
    </message>
    <message>
        <source>Skipping invalid ssd server: server must be an object</source>
        <translation>अमान्य ssd सर्वर छोड़ा जा रहा है: सर्वर एक ऑब्जेक्ट होना चाहिए</translation>
    </message>
    <message>
        <source>Skipping invalid ssd server: missing required field %1</source>
        <translation>अमान्य ssd सर्वर छोड़ा जा रहा है: आवश्यक फ़ील्ड %1 मौजूद नहीं है</translation>
    </message>
    <message>
        <source>Skipping invalid ssd server: field %1 should be of type &apos;string&apos;</source>
        <translation>अमान्य ssd सर्वर छोड़ा जा रहा है: फ़ील्ड %1 &apos;string&apos; प्रकार का होना चाहिए</translation>
    </message>
    <message>
        <source>Skipping invalid ssd server: empty host</source>
        <translation>अमान्य ssd सर्वर छोड़ा जा रहा है: होस्ट खाली है</translation>
    </message>
    <message>
        <source>VLESS link should start with vless://</source>
        <translation>VLESS लिंक vless:// से शुरू होना चाहिए</translation>
    </message>
    <message>
        <source>link parse failed: %1</source>
        <translation>लिंक पार्स विफल: %1</translation>
    </message>
    <message>
        <source>empty host</source>
        <translation>होस्ट खाली है</translation>
    </message>
    <message>
        <source>missing uuid</source>
        <translation>uuid मौजूद नहीं है</translation>
    </message>
    <message>
        <source>%1 does not exist.</source>
        <translation>%1 मौजूद नहीं है।</translation>
    </message>
    <message>
        <source>VMess string should start with &apos;vmess://&apos;</source>
        <translation>VMess स्ट्रिंग &apos;vmess://&apos; से शुरू होनी चाहिए</translation>
    </message>
    <message>
        <source>VMess string should be a valid base64 string</source>
        <translation>VMess स्ट्रिंग मान्य base64 स्ट्रिंग होनी चाहिए</translation>
    </message>
    <message>
        <source>JSON should not be empty</source>
        <translation>JSON खाली नहीं होना चाहिए</translation>
    </message>
    <message>
        <source>invalid port</source>
        <translation>अमान्य पोर्ट</translation>
    </message>
    <message>
        <source>vmess:// url is invalid</source>
        <translation>vmess:// URL अमान्य है</translation>
    </message>
    <message>
        <source>Invalid streamSettings protocol: </source>
        <translation>अमान्य streamSettings प्रोटोकॉल: </translation>
    </message>
</context>
<context>
    <name>ShareLinks::detail</name>
    <message>
        <source>empty host</source>
        <translation>होस्ट खाली है</translation>
    </message>
    <message>
        <source>missing port</source>
        <translation>पोर्ट मौजूद नहीं है</translation>
    </message>
    <message>
        <source>invalid port</source>
        <translation>अमान्य पोर्ट</translation>
    </message>
</context>
<context>
    <name>SubscriptionExpiredDrawer</name>
    <message>
        <source> subscription has expired</source>
        <translation> की सदस्यता समाप्त हो गई है</translation>
    </message>
    <message>
        <source>Renew</source>
        <translation>नवीनीकृत करें</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>सहायता</translation>
    </message>
</context>
<context>
    <name>SubscriptionUiController</name>
    <message>
        <source>Enter the digits from the image to continue</source>
        <translation>जारी रखने के लिए चित्र में दिख रहे अंक दर्ज करें</translation>
    </message>
    <message>
        <source>%1 installed successfully.</source>
        <translation>%1 सफलतापूर्वक इंस्टॉल हुआ।</translation>
    </message>
    <message>
        <source>API config reloaded</source>
        <translation>API कॉन्फ़िगरेशन फिर से लोड हुआ</translation>
    </message>
    <message>
        <source>Successfully changed the country of connection to %1</source>
        <translation>कनेक्शन का देश सफलतापूर्वक %1 में बदल दिया गया</translation>
    </message>
    <message>
        <source>This email address has already been used to activate a trial. If you like the service, you can upgrade to Premium</source>
        <translation>यह ईमेल पता पहले ही ट्रायल सक्रिय करने के लिए उपयोग किया जा चुका है। यदि आपको सेवा पसंद है, तो आप Premium में अपग्रेड कर सकते हैं</translation>
    </message>
    <message>
        <source>Api config removed</source>
        <translation>API कॉन्फ़िगरेशन हटाया गया</translation>
    </message>
    <message>
        <source>Server &apos;%1&apos; was removed</source>
        <translation>सर्वर &apos;%1&apos; हटा दिया गया</translation>
    </message>
</context>
<context>
    <name>SystemController</name>
    <message>
        <source>A folder of that name is there</source>
        <translation>वहाँ इस नाम का एक फ़ोल्डर है</translation>
    </message>
    <message>
        <source>The folder does not exist</source>
        <translation>फ़ोल्डर मौजूद नहीं है</translation>
    </message>
    <message>
        <source>The folder cannot be written to</source>
        <translation>फ़ोल्डर में लिखा नहीं जा सकता</translation>
    </message>
    <message>
        <source>The file cannot be written to</source>
        <translation>फ़ाइल में लिखा नहीं जा सकता</translation>
    </message>
    <message>
        <source>The file could not be written: %1</source>
        <translation>फ़ाइल लिखी नहीं जा सकी: %1</translation>
    </message>
    <message>
        <source>There is no such folder</source>
        <translation>ऐसा कोई फ़ोल्डर नहीं है</translation>
    </message>
    <message>
        <source>This folder cannot be read</source>
        <translation>यह फ़ोल्डर पढ़ा नहीं जा सकता</translation>
    </message>
</context>
<context>
    <name>SystemTrayNotificationHandler</name>
    <message>
        <source>Show</source>
        <translation>दिखाएँ</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>कनेक्ट करें</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>डिस्कनेक्ट करें</translation>
    </message>
    <message>
        <source>Visit Website</source>
        <translation>वेबसाइट पर जाएँ</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>बाहर निकलें</translation>
    </message>
</context>
<context>
    <name>TextFieldWithHeaderType</name>
    <message>
        <source>Show text</source>
        <translation>टेक्स्ट दिखाएँ</translation>
    </message>
    <message>
        <source>Hide text</source>
        <translation>टेक्स्ट छिपाएँ</translation>
    </message>
</context>
<context>
    <name>UpdateUiController</name>
    <message>
        <source>Failed to load changelog text</source>
        <translation>बदलावों की सूची लोड नहीं हो सकी</translation>
    </message>
    <message>
        <source>New version released: %1</source>
        <translation>नया संस्करण जारी हुआ: %1</translation>
    </message>
    <message>
        <source>New version released: %1 (%2)</source>
        <translation>नया संस्करण जारी हुआ: %1 (%2)</translation>
    </message>
    <message>
        <source>The last check for updates failed: %1</source>
        <translation>अपडेट की पिछली जाँच विफल रही: %1</translation>
    </message>
</context>
<context>
    <name>VpnProtocol</name>
    <message>
        <source>Unknown</source>
        <translation>अज्ञात</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>डिस्कनेक्ट है</translation>
    </message>
    <message>
        <source>Preparing</source>
        <translation>तैयारी हो रही है</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>कनेक्ट हो रहा है...</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>कनेक्ट है</translation>
    </message>
    <message>
        <source>Disconnecting...</source>
        <translation>डिस्कनेक्ट हो रहा है...</translation>
    </message>
    <message>
        <source>Reconnecting...</source>
        <translation>फिर से कनेक्ट हो रहा है...</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>त्रुटि</translation>
    </message>
</context>
<context>
    <name>XrayConfigModel</name>
    <message>
        <source>Port must be in the range of 1 to 65535</source>
        <translation>पोर्ट 1 से 65535 के बीच होना चाहिए</translation>
    </message>
    <message>
        <source>SNI: enter a valid IP address or domain name</source>
        <translation>SNI: मान्य IP पता या डोमेन नाम दर्ज करें</translation>
    </message>
    <message>
        <source>Host: enter a valid IP address or domain name</source>
        <translation>Host: मान्य IP पता या डोमेन नाम दर्ज करें</translation>
    </message>
    <message>
        <source>Path must start with &quot;/&quot;</source>
        <translation>पाथ &quot;/&quot; से शुरू होना चाहिए</translation>
    </message>
</context>
<context>
    <name>XrayConfigSnapshotsModel</name>
    <message>
        <source>The file is too large</source>
        <translation>फ़ाइल बहुत बड़ी है</translation>
    </message>
    <message>
        <source>The file cannot be read</source>
        <translation>फ़ाइल पढ़ी नहीं जा सकी</translation>
    </message>
    <message>
        <source>Invalid JSON format</source>
        <translation>अमान्य JSON प्रारूप</translation>
    </message>
    <message>
        <source>The settings could not be saved</source>
        <translation>सेटिंग्स सहेजी नहीं जा सकीं</translation>
    </message>
    <message>
        <source>The settings could not be deleted</source>
        <translation>सेटिंग्स हटाई नहीं जा सकीं</translation>
    </message>
</context>
<context>
    <name>main2</name>
    <message>
        <source>This subscription format is no longer supported</source>
        <translation>यह सदस्यता प्रारूप अब समर्थित नहीं है</translation>
    </message>
    <message>
        <source>This legacy subscription type can no longer be used to connect in this application version.
Remove the server from the app to continue.</source>
        <translation>इस ऐप्लिकेशन संस्करण में इस पुराने प्रकार की सदस्यता से अब कनेक्ट नहीं किया जा सकता।
जारी रखने के लिए सर्वर को ऐप से हटाएँ।</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>जारी रखें</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>रद्द करें</translation>
    </message>
    <message>
        <source>Cannot remove server during active connection</source>
        <translation>सक्रिय कनेक्शन के दौरान सर्वर हटाया नहीं जा सकता</translation>
    </message>
    <message>
        <source>The link could not be opened: %1</source>
        <translation>लिंक खोला नहीं जा सका: %1</translation>
    </message>
    <message>
        <source>The folder could not be opened: %1</source>
        <translation>फ़ोल्डर नहीं खोला जा सका: %1</translation>
    </message>
    <message>
        <source>The file could not be saved: %1
%2</source>
        <translation>फ़ाइल सहेजी नहीं जा सकी: %1
%2</translation>
    </message>
    <message>
        <source>File saved: %1</source>
        <translation>फ़ाइल सहेजी गई: %1</translation>
    </message>
</context>
</TS>
