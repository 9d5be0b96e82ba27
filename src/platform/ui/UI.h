// The UI-package runtime: packages, widgets and the UI root in one include.
#pragma once

#include "platform/ui/Package.h"
#include "platform/ui/Root.h"
#include "platform/ui/Widget.h"
