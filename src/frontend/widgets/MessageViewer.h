#pragma once
// A block of text lines at a fixed place: every message is logged, wrapped to the block's width
// and appended below the earlier ones, the oldest lines dropping out beyond the maximum. It can
// fade out a while after the last message. The inherited bHidden flag hides it.
#include <deque>
#include <string>

#include "core/objects/QelBase.h"
#include "media/graphics/UColor.h"
#include "platform/gfx/Vector3.h"

class FontQuad;

class MessageViewer : public QelBase {
public:
    MessageViewer();
    ~MessageViewer() override;
    void tick(double time, double dt) override;
    void render() override;

    // An empty text is logged but adds no line.
    void addMessage(const std::string& text);

    i32 maxWidth;
    i32 maxLines = 10;
    Vector3 position{0, 0, 0};
    float lineStep;
    UColor colour = 0xFFFFFFFF;
    i32 alignment = 4;
    double fadeTime = 0;  // 0 or less: never fades
    u8 bAnchorBottom = 0;
    u8 bDimOlder = 0;
    FontQuad* pFont;  // not owned
    std::deque<std::string> lines;  // oldest first
    double lastMessageTime = 0;
    float alpha = 0;
};

// The colour's red, green and blue bytes each multiplied by the factor; alpha unchanged.
UColor scaleColor(UColor colour, float factor);
