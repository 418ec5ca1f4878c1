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

// The class and complexity messages of a module of more than two inputs.
inline const char *const kDoubleFirstTwo =
    "The first two inputs must be double arrays.";
inline const char *const kRealFirstTwo = "The first two inputs must be real.";

// The shared readers of the third and fourth inputs (scalars, an index
// range, an interval), in the order they check.
inline const char *const kScalar[] = {
    "Third input must be a real double scalar.",
    "Fourth input must be a real double scalar."};
inline const char *const kWhole[] = {"Third input must be a whole number.",
                                     "Fourth input must be a whole number."};
inline const char *const kIndices =
    "The indices must satisfy 1 <= IL <= IU <= N.";
inline const char *const kNotNaN[] = {"Third input must not be NaN.",
                                      "Fourth input must not be NaN."};
inline const char *const kInterval = "The interval must satisfy VL < VU.";

// Every message of the checks, in order.
inline const char *const kAll[] = {kCount, kOutputs, kDouble, kReal,
                                   kFirst, kSecond,  kLength, kTooLong};

}  // namespace messages

#endif  // TESTS_MESSAGES_H
