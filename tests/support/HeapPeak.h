#pragma once
// The most a piece of work held on the heap at once, above what was held when
// it began: counted through the allocator's hooks of the sanitizers, so known
// only in a build with them. Every thread's allocations count.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#if defined(__SANITIZE_ADDRESS__)
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                              void (*free_hook)(const volatile void*));
size_t __sanitizer_get_allocated_size(const volatile void* p);
}
#endif

namespace heappeak {

#if defined(__SANITIZE_ADDRESS__)
// The hooks are C callbacks with no place of their own for what they count.
inline std::atomic<bool> counting{false};
inline std::atomic<std::int64_t> held{0}, highest{0};

inline void Allocated(const volatile void*, size_t size) {
    if (!counting.load(std::memory_order_relaxed)) return;
    const std::int64_t now = held.fetch_add(std::int64_t(size), std::memory_order_relaxed) + std::int64_t(size);
    std::int64_t seen = highest.load(std::memory_order_relaxed);
    while (now > seen && !highest.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {}
}
// Called before the block goes, while its size can still be read.
inline void Freed(const volatile void* p) {
    if (!counting.load(std::memory_order_relaxed) || !p) return;
    held.fetch_sub(std::int64_t(__sanitizer_get_allocated_size(p)), std::memory_order_relaxed);
}
#endif

// Bytes; none without the sanitizers' allocator.
inline std::optional<std::int64_t> Growth(const std::function<void()>& work) {
#if defined(__SANITIZE_ADDRESS__)
    // Hooks cannot be taken out again: installed once for the process.
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(Allocated, Freed) != 0;
    if (!installed) {
        work();
        return std::nullopt;
    }
    held = 0;
    highest = 0;
    counting = true;
    work();
    counting = false;
    return highest.load();
#else
    work();
    return std::nullopt;
#endif
}

}  // namespace heappeak
