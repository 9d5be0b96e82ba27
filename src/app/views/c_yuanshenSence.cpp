// The screen c_yuanshenSence: its component and nothing else (no controls, nothing to draw
// on opening).
#include "app/common/WndBase.h"
#include "app/init/Feature.h"
#include "platform/module/Module.h"

namespace {
class c_yuanshenSence : public WndBase {};
}  // namespace

PF_REGISTER_MODULE("app.views.c_yuanshenSence", [] {
    registerFeature("yuanshenScreen").screen<c_yuanshenSence>("app.views.c_yuanshenSence");
});
