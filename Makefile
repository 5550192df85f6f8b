# The two entry points of the README: `make run` and `make test`. Both install what is missing first.
JOBS ?= $(shell nproc)
# Seconds that `make fuzz` gives each fuzz target.
FUZZ_SECONDS ?= 60
# A folder for a JUnit report of each preset's ctest run (CI sets it: .ci/run), holding every
# test's whole output, passed or not, so that a case skipped inside a passing test is found.
CTEST_REPORTS ?=
ctest_report = $(if $(CTEST_REPORTS),--output-junit $(abspath $(CTEST_REPORTS))/$(1).xml \
	--test-output-size-passed 100000000 --test-output-size-failed 100000000)

.PHONY: all deps build run test test-dev test-asan fuzz release install bench package package-test format \
	format-check tidy screenshot clean windows windows-dist test-windows windows-screenshot

all: build

deps:
	./scripts/install-deps.sh

build: deps
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)

release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

# The release build installed under PREFIX (`make install PREFIX=~/.local`).
PREFIX ?= /usr/local
install: release
	cmake --install build/release --prefix $(PREFIX)

# Benchmarks of the release build against the alternatives; not part of the tests.
bench:
	./scripts/bench.sh

# Only the program: the suites and fuzz replays are built by `make test`.
run: deps
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS) --target quillet
	./build/dev/app/quillet

test: deps test-dev test-asan

test-dev:
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)
	ctest --preset dev -j $(JOBS) $(call ctest_report,dev)

test-asan:
	cmake --preset asan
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
	./scripts/install-deps.sh --windows
	cmake --preset dev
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
	./scripts/install-deps.sh --package
	./scripts/build-packages.sh --lint
	./tests/package/package_test.sh build/package

format: deps
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

# What CI checks: every source file as clang-format would write it.
format-check: deps
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

# clang-tidy, warnings as errors, over the product code: the Linux sources as the dev preset
# builds them and the Windows sources as MinGW-w64 does (scripts/tidy.sh). CI runs it after
# `make test` and `make windows`, whose builds made the headers both presets generate.
tidy: deps
	./scripts/install-deps.sh --windows
	cmake --preset dev
	cmake --preset windows
	JOBS=$(JOBS) ./scripts/tidy.sh

screenshot: build
	./scripts/install-deps.sh --screenshot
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
