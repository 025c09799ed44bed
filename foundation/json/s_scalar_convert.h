#pragma once
// The general conversions of a scalar by the invariant rules, shared by the value
// conversions and the comparison of values (defined for the STokenConvertible types).
#include "foundation/json/s_token.h"
#include "foundation/json_stream/json_scalar.h"

template <class T>
requires STokenConvertible<T> T ConvertScalar(const JsonScalar& scalar);
