# The two commands of the README, and the others beside them.
.PHONY: deps deps-test build run test bench screens fuzz clean

JOBS ?= $(shell nproc)
GEN  := -G Ninja
# No compiler cache: the precompiled headers differ from clone to clone, so it
# missed on nearly every file and only added its own hashing (a fresh clone's
# first build was 40 % slower through it, `make test` a minute slower).
# Ninja cannot see ORVALEN_SUPER_PASSWORD: before each build of a tree that has
# its template tool, the tool compares the environment's password with the
# kept hash and rewrites the hash only when it changed (then the template is
# built again). No password and no hash compare without hashing.
password = @tool=$(1)/tools/mktemplate/mktemplate; \
	if [ -x $$tool ]; then ASAN_OPTIONS=detect_leaks=0 $$tool --hash $(1)/tools/mktemplate/super_password.hash; fi

# The program's packages; the tests, benchmarks and fuzzers add their own.
deps:
	@bash scripts/deps.sh packages.txt

deps-test:
	@bash scripts/deps.sh packages.txt packages-test.txt

build/release/build.ninja: | deps
	cmake -S . -B build/release $(GEN) -DCMAKE_BUILD_TYPE=Release

build/asan/build.ninja: | deps-test
	cmake -S . -B build/asan $(GEN) -DCMAKE_BUILD_TYPE=Debug -DORVALEN_SANITIZE=ON

build: deps build/release/build.ninja
	$(call password,build/release)
	cmake --build build/release -j $(JOBS) --target orvalen

run: build
	@bash scripts/run.sh build/release/bin/orvalen

test: deps-test build/asan/build.ninja
	$(call password,build/asan)
	cmake --build build/asan -j $(JOBS)
	bash scripts/run-tests.sh build/asan

# A release tree configured before the test packages were there finds them now.
bench: deps-test build/release/build.ninja
	cmake -S . -B build/release > /dev/null
	$(call password,build/release)
	cmake --build build/release -j $(JOBS) --target benchmarks
	bash scripts/run-bench.sh build/release

screens: deps build/release/build.ninja
	$(call password,build/release)
	cmake --build build/release -j $(JOBS) --target orvalen_screens
	QT_QPA_PLATFORM=offscreen build/release/bin/orvalen_screens build/screens

# Each fuzzer in turn for FUZZ_SECONDS (60 by default): nine fuzzers, nine minutes.
fuzz: deps-test
	CC=clang CXX=clang++ cmake -S . -B build/fuzz $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVALEN_FUZZ=ON
	cmake --build build/fuzz -j $(JOBS) --target fuzzers
	bash scripts/run-fuzz.sh build/fuzz

clean:
	rm -rf build
