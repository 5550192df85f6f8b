# The README's two set-up commands are `make run` and `make test` (`./build.sh run` and
# `./build.sh test` where make is not installed yet). Every target installs the Debian packages it
# needs first (scripts/install-deps.sh, one set per task).
JOBS ?= $(shell nproc)
# Seconds that `make fuzz` gives each fuzz target.
FUZZ_SECONDS ?= 60
# A folder for a JUnit report of each preset's ctest run (CI sets it: .ci/run), holding every
# test's whole output, passed or not, so that a case skipped inside a passing test is found.
CTEST_REPORTS ?=
ctest_report = $(if $(CTEST_REPORTS),--output-junit $(abspath $(CTEST_REPORTS))/$(1).xml \
	--test-output-size-passed 100000000 --test-output-size-failed 100000000)
# Configures the tree of preset $(1) for the programs: a new tree leaves the suites out, so that
# running needs neither GoogleTest nor the suites' build; a tree that has them keeps them.
configure_programs = cmake --preset $(1) $(if $(wildcard build/$(1)/CMakeCache.txt),,-DQUILLET_BUILD_TESTS=OFF)

.PHONY: all deps build run test test-dev test-asan fuzz release install bench package package-test format \
	format-check tidy screenshot clean windows windows-dist test-windows windows-screenshot

all: build

deps:
	./scripts/install-deps.sh --test

# The dev build with its suites, without running them.
build: deps
	cmake --preset dev -DQUILLET_BUILD_TESTS=ON
	cmake --build --preset dev -j $(JOBS)

# The programs, optimised, without the suites (`make install` and the benchmarks start here).
release:
	./scripts/install-deps.sh --run
	cmake --preset release -DQUILLET_BUILD_TESTS=OFF
	cmake --build --preset release -j $(JOBS)

# The release build installed under PREFIX (`make install PREFIX=~/.local`).
PREFIX ?= /usr/local
install: release
	cmake --install build/release --prefix $(PREFIX)

# Benchmarks of the release build against the alternatives; not part of the tests.
bench:
	./scripts/bench.sh

# Both programs of the dev build, then the window. The suites and fuzz replays are built by
# `make test`, in the same tree.
run:
	./scripts/install-deps.sh --run
	$(call configure_programs,dev)
	cmake --build --preset dev -j $(JOBS) --target quillet quillet-cli
	@echo "The programs are build/dev/app/quillet and build/dev/cli/quillet-cli. To call them by name"
	@echo "in this shell: export PATH=\"$(CURDIR)/build/dev/cli:$(CURDIR)/build/dev/app:\$$PATH\""
	./build/dev/app/quillet

test: deps test-dev test-asan

test-dev: deps
	cmake --preset dev -DQUILLET_BUILD_TESTS=ON
	cmake --build --preset dev -j $(JOBS)
	ctest --preset dev -j $(JOBS) $(call ctest_report,dev)

test-asan: deps
	cmake --preset asan -DQUILLET_BUILD_TESTS=ON
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS) $(call ctest_report,asan)

# quillet.exe and quillet-cli.exe for 64-bit Windows, cross-built with MinGW-w64
# (build/windows/app, build/windows/cli).
windows:
	./scripts/install-deps.sh --windows
	cmake --preset windows
	cmake --build --preset windows -j $(JOBS) --target quillet-cli quillet

# What Windows users get, in build/windows/dist: quillet-<version>-windows-x64.zip to unpack
# anywhere and quillet-<version>-windows-x64.msi to install per machine.
windows-dist:
	./scripts/install-deps.sh --windows
	cmake --preset windows
	cmake --build --preset windows -j $(JOBS) --target windows-dist

# The Windows suites under Wine, and quillet-cli.exe's script against the Linux quillet-cli's.
test-windows:
	./scripts/install-deps.sh --run --windows
	$(call configure_programs,dev)
	cmake --build --preset dev -j $(JOBS) --target quillet-cli
	cmake --preset windows
	cmake --build --preset windows -j $(JOBS)
	ctest --preset windows -j $(JOBS) $(call ctest_report,windows)

# The libFuzzer targets (clang, ASan, UBSan), each run for FUZZ_SECONDS on a copy of its corpus.
fuzz:
	./scripts/install-deps.sh --fuzz
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	./scripts/run-fuzzers.sh $(FUZZ_SECONDS)

# The two Debian packages, quillet-cli_*.deb and quillet_*.deb, in build/package/.
package:
	./scripts/install-deps.sh --package
	./scripts/build-packages.sh

# The packages as a user gets them: lintian, then installed, run and purged again. It installs
# packages on this machine, so it runs only as root (CI) and skips otherwise; never in ctest.
package-test:
	./scripts/install-deps.sh --package-test
	./scripts/build-packages.sh --lint
	./tests/package/package_test.sh

format:
	./scripts/install-deps.sh --format
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

# What CI checks: every source file as clang-format would write it.
format-check:
	./scripts/install-deps.sh --format
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

# clang-tidy, warnings as errors, over the product code: the Linux sources as the dev preset
# builds them and the Windows sources as MinGW-w64 does (scripts/tidy.sh). CI runs it after
# `make test` and `make windows`, whose builds made the headers both presets generate.
tidy:
	./scripts/install-deps.sh --tidy --run --windows
	$(call configure_programs,dev)
	cmake --preset windows
	JOBS=$(JOBS) ./scripts/tidy.sh

screenshot:
	./scripts/install-deps.sh --screenshot
	$(call configure_programs,dev)
	cmake --build --preset dev -j $(JOBS) --target quillet
	./scripts/take-screenshot.sh build/dev/app/quillet docs/screenshot.png
	./scripts/take-screenshot.sh --about build/dev/app/quillet docs/about.png
	./scripts/take-screenshot.sh --english build/dev/app/quillet docs/screenshot-en.png
	./scripts/take-screenshot.sh --english --about build/dev/app/quillet docs/about-en.png

# The Windows program's screenshots, taken by its end-to-end test under Wine.
windows-screenshot: windows
	./tests/win32/gui_e2e.sh build/windows/app/quillet.exe build/windows/cli/quillet-cli.exe docs
	QUILLET_E2E_FORM=english ./tests/win32/gui_e2e.sh build/windows/app/quillet.exe \
		build/windows/cli/quillet-cli.exe docs

clean:
	rm -rf build
