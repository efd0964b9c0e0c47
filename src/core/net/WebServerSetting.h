#pragma once
// The maker's web server, which answers the connection test and holds the online help. Read from
// the user configuration; with no host there is no server, and nothing is sent anywhere.
#include <string>

#include "core/Types.h"

class MemoryIniFile;

class WebServerSetting {
public:
    // "webServerHost" (empty), "webServerPort" (0: the scheme's own) and "bWebServerHttps" (Yes)
    // of the section.
    static WebServerSetting read(MemoryIniFile& config, const std::string& section);

    // A host is set and the port is 0 or a port number.
    bool isConfigured() const;
    // "https://host[:port]" (or "http://") and the path; empty when not configured.
    std::string url(const std::string& path) const;

    std::string host;
    i32 port = 0;
    bool bHttps = true;  // with the server's certificate checked
    // Seconds a request may take to connect, and in all.
    double connectTimeout = 10.0;
    double totalTimeout = 30.0;
};
