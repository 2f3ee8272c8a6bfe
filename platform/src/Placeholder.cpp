// Replaced as the services are implemented.
