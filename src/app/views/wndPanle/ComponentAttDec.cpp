// The attribute description side panel of the hero window: its class binds nothing, so
// the panel shows what its component holds (and the frame's close button).
#include "app/views/wndPanle/panleCommon.h"

namespace {

class tongjiPanle : public PanleObj {};

const bool kRegistered = wndPanle::registerPanle<tongjiPanle>("ComponentAttDec");

}  // namespace
