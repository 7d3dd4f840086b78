# rules_tests.cmake: the rules' invariants and tests, built natively and for
# WebAssembly alike; the including build provides GTest::gtest_main.
include(GoogleTest)

# The rules' invariants, checked by the rules' tests and the window's alike.
add_library(invariants STATIC ${CMAKE_CURRENT_LIST_DIR}/../common/invariants.cpp)
target_include_directories(invariants PUBLIC ${CMAKE_CURRENT_LIST_DIR}/../common)
target_link_libraries(invariants PUBLIC rules)
mokepi_warnings(invariants)

add_executable(rules_tests
    ${CMAKE_CURRENT_LIST_DIR}/memory_controls.cpp
    ${CMAKE_CURRENT_LIST_DIR}/memory_form.cpp
    ${CMAKE_CURRENT_LIST_DIR}/draws_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form1_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/motion_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/play_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/random_play_test.cpp
)
target_link_libraries(rules_tests PRIVATE invariants GTest::gtest_main)
mokepi_warnings(rules_tests)
gtest_discover_tests(rules_tests)
