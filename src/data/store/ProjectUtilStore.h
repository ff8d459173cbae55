#pragma once
// Settings store half of ProjectUtil.
namespace ProjectUtil {
} // namespace ProjectUtil
