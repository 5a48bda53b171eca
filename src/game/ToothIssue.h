#pragma once

#include <string>

#include "game/ToothIssueDefinition.h"
#include "platform/content/Record.h"

// An authored issue on a named tooth; `args` is issue-specific (the engraving pattern's id), empty otherwise.
struct ToothIssue {
    int id = 0;
    ToothIssueDefinition issue = ToothIssueDefinition::None;
    std::string args;

    MOLAR_FIELDS(ToothIssue, id, issue, args)
};
