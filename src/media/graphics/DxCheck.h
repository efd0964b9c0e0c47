#pragma once
// A device call that must succeed: on failure the fatal error names the result and quotes the
// call as the statement.
#include "core/engine/ErrorManager.h"
#include "platform/gfx/GfxTypes.h"

#define QEL_DX_CHECK(call, statementText)                                                                   \
    do {                                                                                                    \
        ::platform::GfxResult dxResult_ = (call);                                                           \
        if (!::platform::succeeded(dxResult_))                                                              \
            qelFatal(dxErrorString(static_cast<i32>(static_cast<u32>(dxResult_))).c_str(), statementText,  \
                     QEL_METHOD, __FILE__, __LINE__);                                                       \
    } while (0)
