// What the automation driver needs from the layers above the platform: sending
// bus messages by name, the state dump, and (with the window layer) the tree,
// clicks by path and screenshots.
#pragma once

#include <string>
#include <vector>

#include "platform/headless/Driver.h"

// Sends MsgID::<name>: no arguments as MsgNil, one to four integers as MsgInt..MsgInt4,
// anything else as one text. Answers the result's text view or "none".
std::string SendByName(const std::string& name, const std::vector<std::string>& args, std::string& error);

engine::DriverHooks MakeDriverHooks();
