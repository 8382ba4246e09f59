/* A stand-in of the map library for the tests: copied into the site as it is. */
