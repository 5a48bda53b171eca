#pragma once

#include <string>

// The local date and time as "20261225-031500", for the names of files set aside so that people can tell
// when each one went bad.
std::string LocalTimestamp();
