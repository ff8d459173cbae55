#pragma once
namespace ZRWebClient {
} // namespace ZRWebClient
