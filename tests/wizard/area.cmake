# The wizard talks to the loopback HTTP server of the request tests.
target_sources(test_wizard PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/http/LoopbackHttpServer.cpp)
target_include_directories(test_wizard PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/http)
