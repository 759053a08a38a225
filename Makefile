# The two commands of the README, and the others beside them.
.PHONY: deps build run test bench screens fuzz clean

JOBS ?= $(shell nproc)
GEN  := -G Ninja
CCACHE := $(shell command -v ccache 2>/dev/null)
# Cache hits across clones of the tree, and with precompiled headers.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime
LAUNCHER := $(if $(CCACHE),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)

deps:
	@bash scripts/deps.sh

build/release/build.ninja: | deps
	cmake -S . -B build/release $(GEN) -DCMAKE_BUILD_TYPE=Release $(LAUNCHER)

build/asan/build.ninja: | deps
	cmake -S . -B build/asan $(GEN) -DCMAKE_BUILD_TYPE=Debug -DORVALEN_SANITIZE=ON $(LAUNCHER)

build: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target orvalen

run: build
	@bash scripts/run.sh build/release/bin/orvalen

test: deps build/asan/build.ninja
	cmake --build build/asan -j $(JOBS)
	bash scripts/run-tests.sh build/asan

bench: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target benchmarks
	bash scripts/run-bench.sh build/release

screens: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target orvalen_screens
	QT_QPA_PLATFORM=offscreen build/release/bin/orvalen_screens build/screens

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build/fuzz $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVALEN_FUZZ=ON $(LAUNCHER)
	cmake --build build/fuzz -j $(JOBS) --target fuzzers
	bash scripts/run-fuzz.sh build/fuzz

clean:
	rm -rf build
