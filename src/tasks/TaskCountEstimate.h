#pragma once

struct StageConfig;

// How many tasks the task bars lay out for a stage, judged from its record before the teeth exist: one per
// authored issue kind, and one per random kind that the stage is sure to draw.
class TaskCountEstimate {
public:
    // A random kind whose Min is 0 may still be drawn, and a kind both authored and random counts twice, so
    // this can differ from the cleaning stages actually run.
    static int Of(const StageConfig& stage);
};
