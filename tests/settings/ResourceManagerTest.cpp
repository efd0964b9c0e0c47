/*
 * These tests pin down the resource map: keys match by exact case, an object can be traced back to
 * its key, and a missing or repeated key ends in a fatal error. The engine is started first
 * because the results are partly read from its log.
 */
#include <gtest/gtest.h>

#include "core/engine/Qel.h"
#include "core/objects/QelBase.h"
#include "core/app/ResourceManager.h"
#include "support/FatalErrorCatcher.h"
#include "support/HeadlessEngine.h"

namespace {

TEST(ResourceManager, KeysAreExactAndEveryKeyIsCounted)
{
    HeadlessEngine engine;
    engine.start();
    {
        // The inner scope destroys the manager before the log is read, since the counted line
        // comes from its destructor.
        ResourceManager manager;
        QelBase font, texture, skin;
        manager.addResource("fontSmall", &font);
        manager.addResource("logo", &texture);
        manager.addResource("logo:0", &skin);

        EXPECT_EQ(manager.find("fontSmall", true), &font);
        // With false as the second argument a miss gives null; with true the same kind of miss is
        // fatal.
        EXPECT_EQ(manager.find("FontSmall", false), nullptr);
        EXPECT_EQ(manager.findName(&skin), "logo:0");
        QelBase stranger;
        EXPECT_EQ(manager.findName(&stranger), "");
    }
    EXPECT_NE(engine.log().find("ResourceManager::~ResourceManager(): Destroying 3 resources."), std::string::npos);
}

TEST(ResourceManager, MissingAndDuplicateKeysAreFatal)
{
    HeadlessEngine engine;
    engine.start();
    FatalErrorCatcher catcher;
    ResourceManager manager;
    QelBase texture;
    manager.addResource("logo", &texture);
    EXPECT_THROW(manager.find("Logo", true), FatalError);
    // Searching backwards from position 0 can match there alone, so this tests how the text begins
    // and ignores what follows.
    EXPECT_EQ(catcher.boxes.back().text.rfind("Error: Could not find resource 'Logo'.\n Function: ResourceManager::find()", 0), 0u);
    EXPECT_THROW(manager.addResource("logo", &texture), FatalError);
    EXPECT_EQ(catcher.boxes.back().text.rfind("Error: Assertion failed.\n Statement: map.find(key)==map.end()\n"
                                              " Function: ResourceManager::addResource()", 0), 0u);
}

}  // namespace
