/*
 * Shows a language's flag and, on a new mouse press over it, stores that language as the default
 * and marks the top context finished. Each tick leaves the result of the pointer test in bHovered,
 * which render reads to decide whether to draw the name.
 */
#include "frontend/widgets/LanguageFlag.h"

#include <string>

#include "core/screens/ContextManager.h"
#include "core/app/Global.h"
#include "core/engine/Qel.h"
#include "core/app/ResourceManager.h"
#include "language/Language.h"
#include "media/text/FontQuad.h"
#include "media/input/QelInput.h"
#include "media/images/Skin.h"

namespace {

constexpr float NAME_GAP = 65;

}  // namespace

LanguageFlag::LanguageFlag(i32 language) : language(language)
{
    bHasInvXform = 1;  // the point test maps the pointer into the flag
    // The number after the colon picks the skin: language 2 asks for "languageFlags:2".
    const std::string key = "languageFlags:" + std::to_string(language);
    setSkinAndTransform(static_cast<Skin*>(qel->pResourceManager->find(key, true)), nullptr, nullptr, nullptr);
}

LanguageFlag::~LanguageFlag() = default;

void LanguageFlag::tick(double time, double dt)
{
    Renderable::tick(time, dt);
    const Vector3& mouse = qel->pCurrentContext->mousePosition;
    bHovered = isPointInside(mouse.x, mouse.y, mouse.z);
    // The hover state is stored before this return, so the name also disappears once the pointer
    // leaves.
    if (!bHovered || !qel->pQelInput->isAnyMouseButtonNew()) return;
    qel->defaultLanguage = language;
    if (Context* top = global->pContextManager->top()) top->bFinished = 1;
}

void LanguageFlag::render()
{
    Renderable::render();
    if (!bHovered) return;
    // No language is current yet: each one is named in itself.
    const char* name = qel->pLanguage->table[language][LANGUAGENAME];
    global->fontMedium->drawShadowedAt(position.x + NAME_GAP, position.y, position.z, 0xFFFFFFFF, FONT_MIDDLE, name, 0,
                                       -2, 0, 0x40000000);
}
