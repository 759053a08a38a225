#pragma once
// The three readers of outside text, as the fuzzers and the corpus replay
// feed them. Each takes any bytes and must neither crash nor hang.
#include <cstddef>
#include <cstdint>

void FuzzRRule(const uint8_t* data, size_t size);
void FuzzICS(const uint8_t* data, size_t size);
void FuzzJSON(const uint8_t* data, size_t size);
