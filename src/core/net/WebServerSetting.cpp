#include "core/net/WebServerSetting.h"

#include "core/files/MemoryIniFile.h"
#include "platform/net/HttpClient.h"

WebServerSetting WebServerSetting::read(MemoryIniFile& config, const std::string& section)
{
    WebServerSetting server;
    server.host = config.readString(section, "webServerHost", "");
    server.port = config.readInt(section, "webServerPort", 0);
    server.bHttps = config.readBool(section, "bWebServerHttps", true);
    return server;
}

bool WebServerSetting::isConfigured() const
{
    return !host.empty() && port >= 0 && port <= 65535;
}

std::string WebServerSetting::url(const std::string& path) const
{
    if (!isConfigured() || !platform::HttpClient::isValidHost(host)) return std::string();
    std::string address = bHttps ? "https://" : "http://";
    address += host;
    if (port != 0) {
        // Appended in two steps: GCC 12 takes ":" put in front of the temporary number for an
        // overlapping copy and, optimising, stops the build with a false -Werror=restrict.
        address += ':';
        address += std::to_string(port);
    }
    return address + path;
}
