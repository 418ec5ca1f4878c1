// messages.h: the messages of the input checks every module shares, to the
// letter and in the order the checks run, for the tests that check them.
// Each module's own messages are in its row of modules.h.
#ifndef TESTS_MESSAGES_H
#define TESTS_MESSAGES_H

namespace messages {

inline const char *const kCount = "Must have exactly two input arguments.";
inline const char *const kOutputs = "Too many output arguments.";
inline const char *const kDouble = "Both inputs must be double arrays.";
inline const char *const kReal = "Both inputs must be real.";
inline const char *const kFirst = "First input must be a vector.";
inline const char *const kSecond = "Second input must be a vector.";
inline const char *const kLength =
    "The input vectors must have length N and N-1.";
inline const char *const kTooLong =
    "The input vectors are too long for LAPACK.";

// Every message of the checks, in order.
inline const char *const kAll[] = {kCount, kOutputs, kDouble, kReal,
                                   kFirst, kSecond,  kLength, kTooLong};

}  // namespace messages

#endif  // TESTS_MESSAGES_H
