#pragma once
// Failures the calendar model passes to its caller.
#include <stdexcept>

// A nil reference used where a value is needed (an event without a start
// asked for its seconds, a missing event handed to the list, ...).
class NilObjectException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};
