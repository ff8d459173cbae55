#pragma once
// Display-text half of ProjectUtil.
namespace ProjectUtil {
} // namespace ProjectUtil
