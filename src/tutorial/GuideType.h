#pragma once

// The guide's steps, stored as int.
enum class GuideType {
    none = 0,
    task_2 = 1,    // caries
    task_3_0 = 2,  // move the tool to the dead tooth
    task_3_1 = 3,  // pull the dead tooth
    task_3_2 = 4,  // plant the new tooth
    task_4 = 5,    // golden grill
    task_6 = 6,    // engraving with gems
    task_6_1 = 7,  // tap the accept button after placing gems
};
