# Thin front over CMake + Ninja.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
# Extra CMake options, applied when BUILD_DIR is first configured (e.g. CMAKE_ARGS=-DMB_SANITIZE=ON).
CMAKE_ARGS ?=

.PHONY: deps configure build test asan run art bench layering clean

deps:
	./scripts/install-deps.sh

configure: deps
	@test -f $(BUILD_DIR)/build.ninja || cmake -S . -B $(BUILD_DIR) -G Ninja -DMB_WERROR=ON $(CMAKE_ARGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Every test runs once: a fault that shows one run in three fails the suite.
test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The whole suite again with AddressSanitizer and UndefinedBehaviorSanitizer; any report fails it.
asan:
	$(MAKE) test BUILD_DIR=build-asan CMAKE_ARGS=-DMB_SANITIZE=ON

# The idle bench as a quick pass (median of three runs a row, 30 s measured, a two-minute memory series;
# about twenty minutes); its variables set in the environment win, see bench/idle-bench.sh.
bench: build
	./$(BUILD_DIR)/bench/animation_bench
	./$(BUILD_DIR)/bench/ruler_bench
	./$(BUILD_DIR)/bench/stats_bench
	./bench/fireworks/firework-bench.sh $(BUILD_DIR)
	./$(BUILD_DIR)/bench/catalogue_bench
	./$(BUILD_DIR)/bench/lan_bench
	./$(BUILD_DIR)/bench/home_bench
	./$(BUILD_DIR)/bench/diary_bench
	QT_QPA_PLATFORM=offscreen ./$(BUILD_DIR)/bench/sound_bench
	./$(BUILD_DIR)/bench/games_bench
	QT_QPA_PLATFORM=offscreen ./$(BUILD_DIR)/bench/settings_bench
	QT_QPA_PLATFORM=offscreen ./$(BUILD_DIR)/bench/diary_editor_bench
	QT_QPA_PLATFORM=offscreen ./$(BUILD_DIR)/bench/favorites_bench
	QT_QPA_PLATFORM=offscreen ./$(BUILD_DIR)/bench/tasks_bench
	QT_QPA_PLATFORM=offscreen ./$(BUILD_DIR)/bench/lan_image_bench
	./$(BUILD_DIR)/bench/installer_bench
	./$(BUILD_DIR)/bench/shop_bench
	MB_BENCH_RUNS=$${MB_BENCH_RUNS:-3} MB_BENCH_SETTLE=$${MB_BENCH_SETTLE:-10} MB_BENCH_SECONDS=$${MB_BENCH_SECONDS:-30} \
	  MB_BENCH_SERIES=$${MB_BENCH_SERIES:-120} MB_BENCH_PARTS="$${MB_BENCH_PARTS:-walk start series}" \
	  ./bench/idle-bench.sh $(BUILD_DIR)

art: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target art

layering:
	./scripts/check-layering.sh

# Only what it starts: the program with its resources and the stand-in server, not the tests and benches.
run: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target mossbell resources_link content_link mossbell-server
	./scripts/run.sh $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR)
