/*
 * Compares the multipart bodies built by HttpPostRequest with complete expected byte strings,
 * without any server. Each test adds fields, calls start and reads the body directly from the
 * request. The rest checks that a started request is closed to new fields and that fixed-size
 * settings texts are read within their bounds.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/net/HttpPostRequest.h"
#include "core/app/SavedSettings.h"

namespace {

// Builds the string from a byte range, so zero bytes in the data are kept.
std::string bodyText(const HttpPostRequest& request)
{
    return std::string(request.body().begin(), request.body().end());
}

// Started without a host, a request fails at once and sends nothing.
const std::string NOWHERE;
// The length is 48 bytes: 2 for the first line break, 29 dashes, 13 characters of boundary text, 2
// closing dashes and 2 for the last line break.
const std::string CLOSING = "\r\n-----------------------------7d33992b80330--\r\n";

TEST(FormBody, GoldenBodies)
{
    struct Field {
        std::string name, fileName, data;
    };
    struct Case {
        const char* what;
        std::vector<Field> fields;
        std::string expected;
    };
    // Every delimiter starts with a line break, even the first one in the body. A file name adds
    // both the filename attribute and a Content-Type line. Data holding a zero byte is given with
    // an explicit length of 4, because a plain literal would end at the zero.
    const Case cases[] = {
        {"one plain field with the byte 1",
         {{"a", "", std::string(1, '\x01')}},
         "\r\n-----------------------------7d33992b80330\r\n"
         "Content-Disposition: form-data; name=\"a\"\r\n\r\n\x01"
         "\r\n-----------------------------7d33992b80330--\r\n"},
        {"a field with a file name",
         {{"upload", "shot.tga", "TGA"}},
         "\r\n-----------------------------7d33992b80330\r\n"
         "Content-Disposition: form-data; name=\"upload\"; filename=\"shot.tga\"\r\n"
         "Content-Type: application/octet-stream\r\n\r\nTGA"
         "\r\n-----------------------------7d33992b80330--\r\n"},
        {"the connection test's two fields",
         {{"gameName", "", "ZK4"}, {"gameVersion", "", "2.80int"}},
         "\r\n-----------------------------7d33992b80330\r\n"
         "Content-Disposition: form-data; name=\"gameName\"\r\n\r\nZK4"
         "\r\n-----------------------------7d33992b80330\r\n"
         "Content-Disposition: form-data; name=\"gameVersion\"\r\n\r\n2.80int"
         "\r\n-----------------------------7d33992b80330--\r\n"},
        {"data bytes pass unchanged, zero and CR LF included",
         {{"raw", "", std::string("\0\r\n\xff", 4)}, {"empty", "", ""}},
         std::string("\r\n-----------------------------7d33992b80330\r\n"
                     "Content-Disposition: form-data; name=\"raw\"\r\n\r\n") +
             std::string("\0\r\n\xff", 4) +
             "\r\n-----------------------------7d33992b80330\r\n"
             "Content-Disposition: form-data; name=\"empty\"\r\n\r\n"
             "\r\n-----------------------------7d33992b80330--\r\n"},
    };
    for (const Case& c : cases) {
        HttpPostRequest request(NOWHERE, "/");
        for (const Field& field : c.fields)
            request.addField(field.name, field.fileName, field.data.data(), static_cast<i32>(field.data.size()));
        // The body is read straight after start, without a wait, so it must be complete when start
        // returns.
        request.start();
        EXPECT_EQ(bodyText(request), c.expected) << c.what;
        EXPECT_EQ(request.bodySize(), static_cast<i32>(c.expected.size())) << c.what;
        EXPECT_EQ(bodyText(request).substr(c.expected.size() - 48), CLOSING) << c.what << ": 48-byte closing";
    }
}

TEST(FormBody, WithoutFieldsThereIsNoBody)
{
    HttpPostRequest request(NOWHERE, "/");
    request.start();
    EXPECT_EQ(request.bodySize(), 0);
}

TEST(FormBody, NoFieldIsAddedOnceStarted)
{
    HttpPostRequest request(NOWHERE, "/");
    request.addField("a", "", "1", 1);
    request.start();
    const std::string before = bodyText(request);
    // Neither the late field nor the second start may change the body, for instance by adding
    // another closing delimiter.
    request.addField("b", "", "2", 1);
    request.start();
    EXPECT_EQ(bodyText(request), before);
}

TEST(FormBody, SettingsTextsAreReadWithinTheirFields)
{
    // As the settings file may hold them: ended early, or filling the whole field.
    char tag[sizeof(SavedSettings::tag)];
    // Copies 8 bytes, with a zero after "ZK4". Reading must stop there and ignore the leftover
    // "junk" and the unset bytes behind it.
    std::memcpy(tag, "ZK4\0junk", 8);
    EXPECT_EQ(HttpPostRequest::fieldText(tag), "ZK4");
    char version[sizeof(SavedSettings::version)];
    // No terminating zero exists in this array, so its size alone can end the text.
    std::memset(version, 'v', sizeof version);
    EXPECT_EQ(HttpPostRequest::fieldText(version), std::string(sizeof version, 'v'));
}

}  // namespace
