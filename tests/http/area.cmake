# The secure-request test runs its own TLS server with a certificate made on the spot.
find_package(OpenSSL REQUIRED)
target_link_libraries(test_http PRIVATE OpenSSL::SSL OpenSSL::Crypto)
